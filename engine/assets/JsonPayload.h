#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Vector4.h"

// Reading the JSON payload kinds without exceptions leaking out. Internal to
// engine/assets: include it from .cpp files only.
namespace engine::json_payload {

// An object or array document; none with the reason otherwise.
std::optional<nlohmann::json> Parse(std::span<const std::uint8_t> bytes, std::string& error);

// Members that are absent keep the fallback; present members of the wrong
// shape fail (false) so that bad content is reported rather than half-read.
bool Number(const nlohmann::json& value, float& out);  // finite and within float range
bool Number(const nlohmann::json& object, const char* key, float& out);
bool String(const nlohmann::json& object, const char* key, std::string& out);
bool Bool(const nlohmann::json& object, const char* key, bool& out);
// An array of 1 to 4 finite numbers; missing components stay as they are.
bool Vector(const nlohmann::json& value, Vector4& out);
bool Vector(const nlohmann::json& object, const char* key, Vector4& out);

}  // namespace engine::json_payload
