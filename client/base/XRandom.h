#pragma once

#include <cstdint>
#include <vector>

namespace client {

// The Java platform's documented generator, java.util.Random, value for value:
// a 48-bit linear congruential state, the polar method for Gaussians and the
// strict logarithm. Seeds and 64-bit results wrap as Java's long does.
class XRandom {
  public:
    static constexpr std::int64_t multiplier = 0x5DEECE66DLL;
    static constexpr std::int64_t addend = 0xBLL;
    static constexpr std::int64_t mask = (std::int64_t{1} << 48) - 1;
    static constexpr double DOUBLE_UNIT = 0x1.0p-53;

    // Seeded from the next value of _seedUniquifier xor a nanosecond clock.
    XRandom();
    explicit XRandom(std::int64_t seed);

    void setSeed(std::int64_t seed);
    int next(int bits);
    int nextInt();
    // Throws std::invalid_argument "bound must be positive" for bound <= 0.
    int nextInt(int bound);
    std::int64_t nextLong();
    bool nextBoolean();
    float nextFloat();
    double nextDouble();
    double nextGaussian();
    void nextBytes(std::vector<std::uint8_t>& bytes);

    std::int64_t seed = 0;
    double nextNextGaussian = 0;
    bool haveNextNextGaussian = false;

  private:
    static std::int64_t NextSeedUniquifier();
    static inline std::int64_t _seedUniquifier = 8682522807148012LL;
};

// The natural logarithm as the Java platform's strict math computes it
// (fdlibm), so results match it bit for bit whatever the C library does.
double StrictLog(double x);

}  // namespace client
