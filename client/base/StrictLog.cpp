// The natural logarithm of fdlibm, the method the Java platform's strict math
// specifies: reduce x to 2^k * (1 + f) with sqrt(2)/2 < 1 + f < sqrt(2), then
// log(1 + f) = 2s + 2/3 s^3 + 2/5 s^5 + ... with s = f / (2 + f), the series
// replaced by a minimax polynomial, and k * ln2 added in two parts.

#include <bit>
#include <cstdint>
#include <limits>

#include "client/base/XRandom.h"

#pragma clang fp contract(off)

namespace client {

namespace {

constexpr double FromBits(std::uint64_t bits) {
    return std::bit_cast<double>(bits);
}

constexpr double ln2_hi = FromBits(0x3FE62E42FEE00000);
constexpr double ln2_lo = FromBits(0x3DEA39EF35793C76);
constexpr double two54 = FromBits(0x4350000000000000);
constexpr double Lg1 = FromBits(0x3FE5555555555593);
constexpr double Lg2 = FromBits(0x3FD999999997FA04);
constexpr double Lg3 = FromBits(0x3FD2492494229359);
constexpr double Lg4 = FromBits(0x3FCC71C51D8E78AF);
constexpr double Lg5 = FromBits(0x3FC7466496CB03DE);
constexpr double Lg6 = FromBits(0x3FC39A09D078C69F);
constexpr double Lg7 = FromBits(0x3FC2F112DF3E5244);

std::int32_t High(double x) {
    return static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(x) >> 32);
}
std::uint32_t Low(double x) {
    return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(x));
}
double WithHigh(double x, std::int32_t high) {
    return FromBits(static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32 | Low(x));
}

}  // namespace

double StrictLog(double x) {
    std::int32_t hx = High(x);
    const std::uint32_t lx = Low(x);
    int k = 0;
    if (hx < 0x00100000) {  // x < 2^-1022
        if (((hx & 0x7fffffff) | static_cast<std::int32_t>(lx)) == 0) {
            return -std::numeric_limits<double>::infinity();
        }
        if (hx < 0) return std::numeric_limits<double>::quiet_NaN();  // negative
        k -= 54;                                                      // subnormal: scale up
        x *= two54;
        hx = High(x);
    }
    if (hx >= 0x7ff00000) return x + x;
    k += (hx >> 20) - 1023;
    hx &= 0x000fffff;
    const std::int32_t i0 = (hx + 0x95f64) & 0x100000;
    x = WithHigh(x, hx | (i0 ^ 0x3ff00000));  // x or x/2 into [sqrt(2)/2, sqrt(2))
    k += i0 >> 20;
    const double f = x - 1.0;
    const double dk = static_cast<double>(k);
    if ((0x000fffff & (2 + hx)) < 3) {  // |f| < 2^-20
        if (f == 0.0) return k == 0 ? 0.0 : dk * ln2_hi + dk * ln2_lo;
        const double R = f * f * (0.5 - 0.33333333333333333 * f);
        return k == 0 ? f - R : dk * ln2_hi - ((R - dk * ln2_lo) - f);
    }
    const double s = f / (2.0 + f);
    const double z = s * s;
    std::int32_t i = hx - 0x6147a;
    const double w = z * z;
    const std::int32_t j = 0x6b851 - hx;
    const double t1 = w * (Lg2 + w * (Lg4 + w * Lg6));
    const double t2 = z * (Lg1 + w * (Lg3 + w * (Lg5 + w * Lg7)));
    i |= j;
    const double R = t2 + t1;
    if (i > 0) {
        const double hfsq = 0.5 * f * f;
        if (k == 0) return f - (hfsq - s * (hfsq + R));
        return dk * ln2_hi - ((hfsq - (s * (hfsq + R) + dk * ln2_lo)) - f);
    }
    if (k == 0) return f - s * (f - R);
    return dk * ln2_hi - ((s * (f - R) - dk * ln2_lo) - f);
}

}  // namespace client
