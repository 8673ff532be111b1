#include "engine/assets/AssetKind.h"

namespace engine {

std::string_view AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Any:
            return "Any";
        case AssetKind::Text:
            return "Text";
        case AssetKind::Texture:
            return "Texture";
        case AssetKind::Sprite:
            return "Sprite";
        case AssetKind::Template:
            return "Template";
        case AssetKind::Material:
            return "Material";
        case AssetKind::Shader:
            return "Shader";
        case AssetKind::Font:
            return "Font";
        case AssetKind::AudioClip:
            return "AudioClip";
        case AssetKind::VideoClip:
            return "VideoClip";
        case AssetKind::AnimationClip:
            return "AnimationClip";
        case AssetKind::Timeline:
            return "Timeline";
        case AssetKind::Manifest:
            return "Manifest";
    }
    return "Unknown";
}

}  // namespace engine
