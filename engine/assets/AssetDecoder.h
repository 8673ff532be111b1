#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/BundleContents.h"
#include "engine/assets/Sprite.h"

namespace engine {

// Turns one entry's payload into its asset object, named after the entry.
class AssetDecoder {
  public:
    // Null with the reason for an unreadable payload or an unknown kind.
    static std::unique_ptr<Object> Decode(const BundleEntry& entry,
                                          std::span<const std::uint8_t> payload,
                                          const Sprite::TextureLookup& findTexture,
                                          std::string& error);
};

}  // namespace engine
