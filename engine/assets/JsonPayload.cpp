/*
 * Wraps nlohmann::json so that bad content comes back as false or an empty optional. The keyed
 * readers share one scheme: an absent member succeeds without touching out, and a present one has
 * its type checked before get, which would throw on a mismatch. Callers therefore put the default
 * in out beforehand.
 */
#include "engine/assets/JsonPayload.h"

#include <cmath>

namespace engine::json_payload {

std::optional<nlohmann::json> Parse(std::span<const std::uint8_t> bytes, std::string& error) {
    // The final false turns exceptions off; a syntax error then yields a discarded value.
    auto doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "malformed JSON";
        return std::nullopt;
    }
    if (!doc.is_object() && !doc.is_array()) {
        error = "JSON payload is neither an object nor an array";
        return std::nullopt;
    }
    return doc;
}

bool Number(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    // The limit lies below float's maximum of about 3.4e38, so the conversion cannot overflow;
    // 1e39 is refused.
    if (!std::isfinite(v) || std::fabs(v) > 3.0e38) return false;
    out = float(v);
    return true;
}

bool Number(const nlohmann::json& object, const char* key, float& out) {
    auto it = object.find(key);
    return it == object.end() || Number(*it, out);
}

bool String(const nlohmann::json& object, const char* key, std::string& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool Bool(const nlohmann::json& object, const char* key, bool& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool Vector(const nlohmann::json& value, Vector4& out) {
    if (!value.is_array() || value.empty() || value.size() > 4) return false;
    // Works on a copy so that a bad component leaves out unchanged. With out at (1, 2, 3, 4), [9,
    // 8] gives (9, 8, 3, 4), while [9, "a"] changes nothing.
    Vector4 result = out;
    float* components[] = {&result.x, &result.y, &result.z, &result.w};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!Number(value[i], *components[i])) return false;
    }
    out = result;
    return true;
}

bool Vector(const nlohmann::json& object, const char* key, Vector4& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    return Vector(*it, out);
}

}  // namespace engine::json_payload
