/*
 * Turns a JSON payload into an animation clip, copying out the timing and keeping the whole
 * document inside the clip.
 */
#include "engine/assets/AnimationClip.h"

#include "engine/assets/JsonPayload.h"

namespace engine {

namespace jp = json_payload;

AnimationClip::AnimationClip(std::string name, JsonDocument document)
    : Asset(std::move(name)), document_(std::move(document)) {}

std::unique_ptr<AnimationClip> AnimationClip::FromPayload(std::string name,
                                                          std::span<const std::uint8_t> payload,
                                                          std::string& error) {
    auto document = JsonDocument::Parse(payload, error);
    if (!document) return nullptr;
    auto clip = std::make_unique<AnimationClip>(std::move(name), std::move(*document));
    const auto& root = clip->document().root();
    // The values are read straight into the clip, which is discarded when one fails. A length of 0
    // is accepted, but a frame rate of 0 is refused.
    if (!root.is_object() || !jp::Number(root, "length", clip->length_) ||
        !jp::Number(root, "frameRate", clip->frameRate_) || !jp::Bool(root, "loop", clip->loop_) ||
        clip->length_ < 0 || clip->frameRate_ <= 0) {
        error = "animation clip timing of the wrong shape";
        return nullptr;
    }
    return clip;
}

}  // namespace engine
