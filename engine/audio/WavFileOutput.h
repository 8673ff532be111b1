#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

// The mix as a 32-bit float WAV file. The header's sizes start open-ended and
// every frame's samples reach the file at once, so a run that is killed still
// leaves a readable file; a clean end writes the true sizes.
class WavFileOutput final : public AudioOutput {
  public:
    static std::unique_ptr<WavFileOutput> Create(const std::string& path, std::string& error);
    ~WavFileOutput() override;

    void Write(std::span<const float> stereo) override;
    void Close() override;
    std::string describe() const override { return "wav:" + path_; }

  private:
    struct FileClose {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using File = std::unique_ptr<std::FILE, FileClose>;
    WavFileOutput(std::string path, File file) : path_(std::move(path)), file_(std::move(file)) {}

    std::string path_;
    File file_;
    std::uint64_t dataBytes_ = 0;
    bool failed_ = false;
};

}  // namespace engine
