#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Sprite.h"

namespace engine {

class Material;

// Material payloads become the renderer's Material. Payload: {"shader":
// "UI/Gray", "renderQueue": 3000, "floats": {"_Amount": 0.5}, "colors":
// {"_Color": [1, 0, 0, 1]}, "vectors": {"_Offset": [0, 1]}, "textures":
// {"_MainTex": "icons"}}. A texture is looked up by entry name; one that is
// not loaded leaves the parameter unset rather than failing the material.
class MaterialLoader {
  public:
    static std::unique_ptr<Material> FromPayload(std::string name,
                                                 std::span<const std::uint8_t> payload,
                                                 const Sprite::TextureLookup& findTexture,
                                                 std::string& error);
    // The four parameter members of a material or shader document.
    static bool ReadParameters(const nlohmann::json& doc, Material& out,
                               const Sprite::TextureLookup& findTexture, std::string& error);
};

}  // namespace engine
