/*
 * Sorts each member of the "properties" object into a typed entry, trying number, then string,
 * then vector, and stops at the first that fits none.
 */
#include "engine/assets/MaterialPayload.h"

#include "engine/assets/JsonPayload.h"

namespace engine::material_payload {

bool ReadProperties(const nlohmann::json& doc, MaterialProperties& out, std::string& error) {
    auto it = doc.find("properties");
    if (it == doc.end()) return true;
    if (!it->is_object()) {
        error = "\"properties\" is not an object";
        return false;
    }
    for (const auto& [name, value] : it->items()) {
        float number = 0;
        Vector4 vector;
        if (json_payload::Number(value, number)) {
            out.SetFloat(name, number);
        } else if (value.is_string()) {
            out.SetTexture(name, value.get<std::string>());
        } else if (json_payload::Vector(value, vector)) {
            out.SetVector(name, vector);
        } else {
            // Entries read before the bad one stay in out, so a caller that gets false has a
            // partly filled set.
            error = "property \"" + name + "\" is neither a number, a vector nor a texture name";
            return false;
        }
    }
    return true;
}

}  // namespace engine::material_payload
