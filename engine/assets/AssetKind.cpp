/*
 * Translates asset kinds to display names and type names to kinds. The two directions use
 * different words, so they are not inverses: Template is shown as "Template" but found as
 * "GameObject" or "GameObjectTemplate".
 */
#include "engine/assets/AssetKind.h"

#include <utility>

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
        case AssetKind::Skeleton:
            return "Skeleton";
    }
    // Kept outside the switch so that numbers without an enumerator still get a name.
    return "Unknown";
}

AssetKind AssetKindForTypeName(std::string_view typeName) {
    // Several names may lead to one kind, as "Texture" and "Texture2D" do. A new kind needs a row
    // here to be found by type name.
    static constexpr std::pair<std::string_view, AssetKind> kNames[] = {
        {"TextAsset", AssetKind::Text},
        {"Texture", AssetKind::Texture},
        {"Texture2D", AssetKind::Texture},
        {"Sprite", AssetKind::Sprite},
        {"GameObject", AssetKind::Template},
        {"GameObjectTemplate", AssetKind::Template},
        {"Material", AssetKind::Material},
        {"Shader", AssetKind::Shader},
        {"Font", AssetKind::Font},
        {"AudioClip", AssetKind::AudioClip},
        {"VideoClip", AssetKind::VideoClip},
        {"AnimationClip", AssetKind::AnimationClip},
        {"TimelineAsset", AssetKind::Timeline},
        {"AssetBundleManifest", AssetKind::Manifest},
        {"SkeletonData", AssetKind::Skeleton},
    };
    // The match is exact, case included: "sprite" is not found and gives Any, which a lookup takes
    // as every kind.
    for (const auto& [name, kind] : kNames) {
        if (name == typeName) return kind;
    }
    return AssetKind::Any;
}

}  // namespace engine
