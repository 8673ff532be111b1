/*
 * Adds, scales and measures runs of floats for the mixer. Counts are single samples, so stereo
 * callers pass twice their frames, and the two buffers of an adding loop must not overlap.
 */
#include "engine/audio/MixKernels.h"

#include <algorithm>
#include <cmath>

// Each loop is cloned for AVX2 and for the baseline, picked at load time.
#define GC_MIX_CLONES __attribute__((target_clones("avx2", "default")))

namespace engine {

GC_MIX_CLONES void MixAdd(float* __restrict out, const float* __restrict in, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] += in[i];
}

GC_MIX_CLONES void MixAddScaled(float* __restrict out, const float* __restrict in, float gain,
                                std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] += in[i] * gain;
}

GC_MIX_CLONES void MixScale(float* samples, float gain, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) samples[i] *= gain;
}

GC_MIX_CLONES float MixPeak(const float* samples, std::size_t count) {
    float peak = 0;
    // The order of the arguments matters: a NaN compares false, so peak keeps its value.
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

}  // namespace engine
