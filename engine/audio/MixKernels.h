#pragma once

#include <cstddef>

namespace engine {

// The mixer's inner loops, built for the widest vector unit the machine has.
void MixAdd(float* out, const float* in, std::size_t count);
void MixAddScaled(float* out, const float* in, float gain, std::size_t count);
void MixScale(float* samples, float gain, std::size_t count);
float MixPeak(const float* samples, std::size_t count);

}  // namespace engine
