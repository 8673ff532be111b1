#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/MaterialProperties.h"

// Shared by the material and shader payloads. Internal to engine/assets.
namespace engine::material_payload {

// The "properties" member of a material or shader document; absent is empty.
bool ReadProperties(const nlohmann::json& doc, MaterialProperties& out, std::string& error);

}  // namespace engine::material_payload
