/*
 * Builds a Material from a JSON payload: shader and render queue first, then five optional
 * sections of named parameters. Each section goes through ForEach, which pairs a reader that
 * checks one JSON value with a setter that stores it in the material. The two communicate through
 * local variables in ReadParameters, so a setter must run straight after its reader succeeds.
 */
#include "engine/assets/MaterialLoader.h"

#include "engine/assets/JsonPayload.h"
#include "engine/assets/Material.h"

namespace engine {

namespace jp = json_payload;

namespace {

// Calls set(name, value) for every member of doc[section]; false on a member
// read() refuses.
template <class Read, class Set>
bool ForEach(const nlohmann::json& doc, const char* section, Read read, Set set,
             std::string& error) {
    auto it = doc.find(section);
    // A missing section is not an error; the material just gets no parameters from it.
    if (it == doc.end()) return true;
    if (!it->is_object()) {
        error = std::string("material \"") + section + "\" is not an object";
        return false;
    }
    for (const auto& [name, value] : it->items()) {
        if (!read(name, value)) {
            error = std::string("material ") + section + " \"" + name + "\" of the wrong shape";
            return false;
        }
        set(name);
    }
    return true;
}

}  // namespace

// The sections are joined by &&, so the first bad member ends the read with its error. Parameters
// set before that stay in out, so a caller must discard or tolerate a half-filled material.
bool MaterialLoader::ReadParameters(const nlohmann::json& doc, Material& out,
                                    const Sprite::TextureLookup& findTexture, std::string& error) {
    float number = 0;
    Vector4 vector;
    std::string texture;
    const auto readNumber = [&](const std::string&, const nlohmann::json& v) {
        return jp::Number(v, number);
    };
    const auto readVector = [&](const std::string&, const nlohmann::json& v) {
        // Vector leaves missing components as they are, and the variable is shared by all members.
        // Without this reset, [0, 1] read after [1, 0, 0, 1] would come out as 0, 1, 0, 1.
        vector = {};
        return jp::Vector(v, vector);
    };
    Matrix4x4 matrix;
    // 16 numbers, column after column (the order GL reads them in).
    const auto readMatrix = [&](const std::string&, const nlohmann::json& v) {
        // Exactly 16 numbers are required, so every element is overwritten and no reset is needed.
        // Index 4 is the top of the second column.
        if (!v.is_array() || v.size() != 16) return false;
        for (std::size_t i = 0; i < 16; ++i) {
            if (!jp::Number(v[i], matrix.m[i])) return false;
        }
        return true;
    };
    const auto readTexture = [&](const std::string&, const nlohmann::json& v) {
        if (!v.is_string()) return false;
        texture = v.get<std::string>();
        return true;
    };
    return ForEach(
               doc, "floats", readNumber, [&](const std::string& n) { out.SetFloat(n, number); },
               error) &&
           ForEach(
               doc, "colors", readVector,
               [&](const std::string& n) {
                   out.SetColor(n, Color(vector.x, vector.y, vector.z, vector.w));
               },
               error) &&
           ForEach(
               doc, "vectors", readVector, [&](const std::string& n) { out.SetVector(n, vector); },
               error) &&
           ForEach(
               doc, "matrices", readMatrix, [&](const std::string& n) { out.SetMatrix(n, matrix); },
               error) &&
           ForEach(
               doc, "textures", readTexture,
               [&](const std::string& n) {
                   // An empty lookup is allowed and skips every texture, as does a name it does
                   // not find; neither fails the load.
                   if (Texture* t = findTexture ? findTexture(texture) : nullptr)
                       out.SetTexture(n, t);
               },
               error);
}

std::unique_ptr<Material> MaterialLoader::FromPayload(std::string name,
                                                      std::span<const std::uint8_t> payload,
                                                      const Sprite::TextureLookup& findTexture,
                                                      std::string& error) {
    auto doc = jp::Parse(payload, error);
    if (!doc) return nullptr;
    std::string shader;
    float queue = 3000;
    // Parse also accepts arrays, so the object test comes first. Absent members keep their
    // fallbacks, an empty shader name and queue 3000. The range test precedes the cast to int,
    // which drops a fraction: 2450.7 becomes 2450.
    if (!doc->is_object() || !jp::String(*doc, "shader", shader) ||
        !jp::Number(*doc, "renderQueue", queue) || queue < 0 || queue > 100000) {
        error = "material \"shader\" or \"renderQueue\" of the wrong shape";
        return nullptr;
    }
    auto material = std::make_unique<Material>(std::move(shader), std::move(name));
    material->SetRenderQueue(int(queue));
    // On failure the partly filled material is destroyed here and the caller gets null.
    if (!ReadParameters(*doc, *material, findTexture, error)) return nullptr;
    return material;
}

}  // namespace engine
