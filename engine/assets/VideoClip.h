#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

// A reference to a video file that the video player streams itself. Payload:
// {"file": "video/intro.mp4", "width": 1280, "height": 720, "length": 12.5,
// "frameRate": 30}; only "file" is required.
class VideoClip final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::VideoClip;

    VideoClip(std::string name, std::string file);
    std::string_view TypeName() const override { return "VideoClip"; }
    AssetKind kind() const override { return kKind; }

    static std::unique_ptr<VideoClip> FromPayload(std::string name,
                                                  std::span<const std::uint8_t> payload,
                                                  std::string& error);

    const std::string& file() const { return file_; }
    int width() const { return width_; }
    int height() const { return height_; }
    double length() const { return length_; }  // seconds; 0 when unknown
    double frameRate() const { return frameRate_; }

  private:
    std::string file_;
    int width_ = 0;
    int height_ = 0;
    double length_ = 0;
    double frameRate_ = 0;
};

}  // namespace engine
