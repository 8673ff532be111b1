/*
 * Builds a clip from JSON metadata without opening the video itself. FromPayload validates all
 * members together, under one error message, and then fills the private fields the constructor
 * leaves at zero.
 */
#include "engine/assets/VideoClip.h"

#include "engine/assets/JsonPayload.h"

namespace engine {

namespace jp = json_payload;

VideoClip::VideoClip(std::string name, std::string file)
    : Asset(std::move(name)), file_(std::move(file)) {}

std::unique_ptr<VideoClip> VideoClip::FromPayload(std::string name,
                                                  std::span<const std::uint8_t> payload,
                                                  std::string& error) {
    auto doc = jp::Parse(payload, error);
    if (!doc) return nullptr;
    std::string file;
    // Zero is kept for a number the payload leaves out.
    float width = 0;
    float height = 0;
    float length = 0;
    float frameRate = 0;
    // The 1e6 ceiling keeps the casts to int below in range, and they cut fractions. length and
    // frameRate are stored as floating point, so they only need to be non-negative.
    if (!doc->is_object() || !jp::String(*doc, "file", file) || file.empty() ||
        !jp::Number(*doc, "width", width) || !jp::Number(*doc, "height", height) ||
        !jp::Number(*doc, "length", length) || !jp::Number(*doc, "frameRate", frameRate) ||
        width < 0 || height < 0 || width > 1e6f || height > 1e6f || length < 0 || frameRate < 0) {
        error = "video clip payload needs a \"file\" and sane metadata";
        return nullptr;
    }
    auto clip = std::make_unique<VideoClip>(std::move(name), std::move(file));
    clip->width_ = int(width);
    clip->height_ = int(height);
    clip->length_ = length;
    clip->frameRate_ = frameRate;
    return clip;
}

}  // namespace engine
