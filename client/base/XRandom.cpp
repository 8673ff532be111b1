/*
 * Steps a 48-bit state by multiplication and addition and hands out its top bits, so equal seeds
 * give equal runs of next(). The other drawing methods all rest on next(), which makes the number
 * and order of calls part of the result. Gaussians are made in pairs, the second being kept for
 * the following call. Arithmetic goes through unsigned helpers because signed overflow is
 * undefined in C++.
 */
#include "client/base/XRandom.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace client {

namespace {

// Java's long and int arithmetic: two's complement, wrapping.
std::int64_t Mul(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}
std::int64_t Add(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
std::int32_t Wrap32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

std::int64_t Scramble(std::int64_t seed) {
    // The constructor and setSeed both come through here, so setSeed(n) restarts the run of
    // XRandom(n). The seed field holds this scrambled value, not the number given.
    return (seed ^ XRandom::multiplier) & XRandom::mask;
}

std::int64_t NanoTime() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::int64_t XRandom::NextSeedUniquifier() {
    // Compare-and-set as the Java platform does, so two threads never share a value.
    static_assert(std::atomic_ref<std::int64_t>::is_always_lock_free);
    std::atomic_ref<std::int64_t> uniquifier(_seedUniquifier);
    std::int64_t current = uniquifier.load();
    std::int64_t next = 0;
    do {
        // A failed exchange reloads current, so the product is computed afresh on each try.
        next = Mul(current, 181783497276652981LL);
    } while (!uniquifier.compare_exchange_weak(current, next));
    return next;
}

XRandom::XRandom() : XRandom(NextSeedUniquifier() ^ NanoTime()) {}

XRandom::XRandom(std::int64_t seed_) : seed(Scramble(seed_)) {}

void XRandom::setSeed(std::int64_t seed_) {
    seed = Scramble(seed_);
    // Without this the first Gaussian after reseeding would belong to the old run.
    haveNextNextGaussian = false;
}

int XRandom::next(int bits) {
    seed = Add(Mul(seed, multiplier), addend) & mask;
    // Keeps the top bits of the 48, for a count from 1 to 32. Only 32 can give a negative result.
    return Wrap32(static_cast<std::int64_t>(static_cast<std::uint64_t>(seed) >> (48 - bits)));
}

int XRandom::nextInt() {
    return next(32);
}

int XRandom::nextInt(int bound) {
    if (bound <= 0) throw std::invalid_argument("bound must be positive");
    int r = next(31);
    const int m = bound - 1;
    // A power of two takes the high bits and needs no redraw: bound 8 with r = 2^30 gives 4.
    if ((bound & m) == 0) return static_cast<int>((static_cast<std::int64_t>(bound) * r) >> 31);
    // Rejects the values of the last, incomplete run; the sum overflows
    // exactly when u is among them.
    for (int u = r; Wrap32(std::int64_t{u} - (r = u % bound) + m) < 0; u = next(31)) {
    }
    return r;
}

std::int64_t XRandom::nextLong() {
    return Add(static_cast<std::int64_t>(static_cast<std::uint64_t>(std::int64_t{next(32)}) << 32),
               next(32));
}

bool XRandom::nextBoolean() {
    return next(1) != 0;
}

float XRandom::nextFloat() {
    return static_cast<float>(next(24)) / static_cast<float>(1 << 24);
}

double XRandom::nextDouble() {
    // The high 26 bits are drawn in a statement of their own to fix the order. With the low 27
    // they make 53 bits, so the result stays below 1.
    const std::int64_t high = std::int64_t{next(26)} << 27;
    return static_cast<double>(high + next(27)) * DOUBLE_UNIT;
}

double XRandom::nextGaussian() {
    if (haveNextNextGaussian) {
        haveNextNextGaussian = false;
        return nextNextGaussian;
    }
    double v1 = 0;
    double v2 = 0;
    double s = 0;
    do {
        v1 = 2 * nextDouble() - 1;
        v2 = 2 * nextDouble() - 1;
        s = v1 * v1 + v2 * v2;
    } while (s >= 1 || s == 0);
    const double factor = std::sqrt(-2 * StrictLog(s) / s);
    nextNextGaussian = v2 * factor;
    haveNextNextGaussian = true;
    return v1 * factor;
}

void XRandom::nextBytes(std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        // Each int supplies up to four bytes, lowest first. Six bytes use two ints, and the upper
        // half of the second is discarded.
        for (int rnd = nextInt(), n = static_cast<int>(std::min<std::size_t>(bytes.size() - i, 4));
             n-- > 0; rnd >>= 8) {
            bytes[i++] = static_cast<std::uint8_t>(rnd);
        }
    }
}

}  // namespace client
