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
    Skeleton = 13,
};

inline constexpr AssetKind kLastAssetKind = AssetKind::Skeleton;

// "Text", "Texture", ...; "Unknown" for numbers this build does not know.
std::string_view AssetKindName(AssetKind kind);

// The kind a typed load asks for: T::kKind, or a specialisation for classes
// of other layers that bundles carry.
template <class T>
struct AssetKindOf {
    static constexpr AssetKind value = T::kKind;
};

class Material;
template <>
struct AssetKindOf<Material> {
    static constexpr AssetKind value = AssetKind::Material;
};

// The kind a type name of the scripts and documents stands for ("Sprite",
// "Texture2D", "Font", ...); Any for "Object" and for names it does not know.
AssetKind AssetKindForTypeName(std::string_view typeName);

}  // namespace engine
