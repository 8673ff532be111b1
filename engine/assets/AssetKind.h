#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// What a bundle entry holds. The numbers are stored in bundle files: never
// renumber, only append.
enum class AssetKind : std::uint16_t {
    Any = 0,  // lookups only: matches every kind; never stored
    Text = 1,
    Texture = 2,
    Sprite = 3,
    Template = 4,
    Material = 5,
    Shader = 6,
    Font = 7,
    AudioClip = 8,
    VideoClip = 9,
    AnimationClip = 10,
    Timeline = 11,
    Manifest = 12,
};

inline constexpr AssetKind kLastAssetKind = AssetKind::Manifest;

// "Text", "Texture", ...; "Unknown" for numbers this build does not know.
std::string_view AssetKindName(AssetKind kind);

}  // namespace engine
