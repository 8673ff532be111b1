/*
 * Builds audio test input in memory and reads back files that tests or sox leave on disk. A sample
 * function such as the one from Sine feeds FloatWav, whose bytes ClipOf turns into a clip.
 * ReadFile supplies bytes from disk instead, and ReadFloats reinterprets them as raw samples for
 * comparison.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"

namespace engine::testing {

// A 32-bit float WAV in memory: `frames` frames of `channels` channels, each
// sample from `sample(frame, channel)`.
inline std::vector<std::uint8_t> FloatWav(int rate, int channels, std::int64_t frames,
                                          const std::function<float(std::int64_t, int)>& sample) {
    std::vector<std::uint8_t> out;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    const std::uint32_t dataBytes = std::uint32_t(frames * channels * 4);
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(3, 2);
    put(std::uint32_t(channels), 2);
    put(std::uint32_t(rate), 4);
    put(std::uint32_t(rate * channels * 4), 4);
    put(std::uint32_t(channels * 4), 2);
    put(32, 2);
    tag("data");
    put(dataBytes, 4);
    for (std::int64_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const float v = sample(f, c);
            std::uint32_t bits;
            // Copies the float's bit pattern, which put then writes low byte first; a cast would
            // convert the value instead.
            std::memcpy(&bits, &v, 4);
            put(bits, 4);
        }
    }
    return out;
}

// Phase comes from the frame index alone, so calls may come in any order and all channels get the
// same value.
inline std::function<float(std::int64_t, int)> Sine(double hertz, int rate, float amplitude) {
    return [=](std::int64_t frame, int) {
        return float(amplitude * std::sin(2 * M_PI * hertz * double(frame) / rate));
    };
}

inline std::unique_ptr<AudioClip> ClipOf(const std::string& name,
                                         const std::vector<std::uint8_t>& bytes) {
    std::string error;
    auto clip = AudioClip::FromPayload(name, bytes, error);
    if (!clip) throw std::runtime_error(name + ": " + error);
    return clip;
}

// A file that cannot be opened gives an empty vector, not an error.
inline std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Expects headerless floats in the machine's own byte order; up to three trailing bytes are
// dropped.
inline std::vector<float> ReadFloats(const std::string& path) {
    const auto bytes = ReadFile(path);
    std::vector<float> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

// Runs a shell command line (sox, soxi); true when it exited with 0.
inline bool Shell(const std::string& line) {
    return std::system((line + " 2>/dev/null").c_str()) == 0;
}

inline bool HasSox() {
    return Shell("sox --version >/dev/null");
}

}  // namespace engine::testing
