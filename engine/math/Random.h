#pragma once

#include <cstdint>

namespace engine {

// A small seedable generator (xorshift32 over a splitmix-scrambled seed):
// the same seed gives the same sequence on every platform.
class Random {
  public:
    explicit Random(std::uint32_t seed = 0x9E3779B9u) { InitState(seed); }

    void InitState(std::uint32_t seed) {
        std::uint64_t z = std::uint64_t(seed) + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        state_ = std::uint32_t(z ^ (z >> 31));
        if (state_ == 0) state_ = 0x6D2B79F5u;
    }
    std::uint32_t NextUInt() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // In [0, 1).
    float value() { return float(NextUInt() >> 8) * (1.0f / 16777216.0f); }
    float Range(float min, float max) { return min + (max - min) * value(); }

  private:
    std::uint32_t state_ = 1;
};

}  // namespace engine
