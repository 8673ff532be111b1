/*
 * Chooses the loader that matches a bundle entry's kind and returns the object it builds, or null
 * with a reason. The texture lookup is passed on only for sprites, materials and shaders, the
 * kinds whose loaders here take one.
 */
#include "engine/assets/AssetDecoder.h"

#include "engine/assets/AnimationClip.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Material.h"
#include "engine/assets/MaterialLoader.h"
#include "engine/assets/Shader.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TimelineAsset.h"
#include "engine/assets/VideoClip.h"

namespace engine {

// The caller owns the result. The payload is only a view, so its bytes must stay in place at least
// until the call returns.
std::unique_ptr<Object> AssetDecoder::Decode(const BundleEntry& entry,
                                             std::span<const std::uint8_t> payload,
                                             const Sprite::TextureLookup& findTexture,
                                             std::string& error) {
    const std::string& name = entry.name;
    switch (entry.kind) {
        case AssetKind::Text:
            // Text is the one kind built directly, without an error to hand back.
            return std::make_unique<TextAsset>(name, payload);
        case AssetKind::Texture:
            return Texture2D::FromPng(name, payload, error);
        case AssetKind::Sprite:
            return Sprite::FromPayload(name, payload, findTexture, error);
        case AssetKind::Template:
            return GameObjectTemplate::FromPayload(name, payload, error);
        case AssetKind::Material:
            return MaterialLoader::FromPayload(name, payload, findTexture, error);
        case AssetKind::Shader:
            return Shader::FromPayload(name, payload, findTexture, error);
        case AssetKind::Font:
            return FontAsset::FromPayload(name, payload, error);
        case AssetKind::AudioClip:
            return AudioClip::FromPayload(name, payload, error);
        case AssetKind::VideoClip:
            return VideoClip::FromPayload(name, payload, error);
        case AssetKind::AnimationClip:
            return AnimationClip::FromPayload(name, payload, error);
        case AssetKind::Timeline:
            return TimelineAsset::FromPayload(name, payload, error);
        case AssetKind::Manifest:
            return AssetBundleManifest::FromPayload(name, payload, error);
        case AssetKind::Skeleton:
            return SkeletonData::FromPayload(name, payload, error);
        // Any is for lookups and has no loader, so it joins the unknown kinds below. Without a
        // default case, compilers can warn when a new kind is not handled here.
        case AssetKind::Any:
            break;
    }
    // Also reached by numbers outside the enum: a stored kind of 14 gives "unknown asset kind 14".
    error = "unknown asset kind " + std::to_string(unsigned(entry.kind));
    return nullptr;
}

}  // namespace engine
