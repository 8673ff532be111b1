#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/JsonDocument.h"

namespace engine {

// Keyframed animation. Its timing is read here: {"length": 1.5, "frameRate":
// 30, "loop": true, ...}; the curves stay in the document for the animation
// system.
class AnimationClip final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::AnimationClip;

    AnimationClip(std::string name, JsonDocument document);
    std::string_view TypeName() const override { return "AnimationClip"; }
    AssetKind kind() const override { return kKind; }

    static std::unique_ptr<AnimationClip> FromPayload(std::string name,
                                                      std::span<const std::uint8_t> payload,
                                                      std::string& error);

    float length() const { return length_; }
    float frameRate() const { return frameRate_; }
    bool loop() const { return loop_; }
    const JsonDocument& document() const { return document_; }

  private:
    JsonDocument document_;
    float length_ = 0;
    float frameRate_ = 60;
    bool loop_ = false;
};

}  // namespace engine
