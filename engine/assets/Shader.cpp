/*
 * Builds shaders from their payload and keeps a list of the live ones, so they can be found by
 * name. FromPayload cuts the JSON header off the text, fills the default material from it, reads
 * the GPU settings, then collects the pass sources from the whole text; a failing step returns
 * null. The constructor and destructor keep the list in step with the objects. The list is shared
 * without a lock, so creation, destruction and Find must not overlap on different threads.
 */
#include "engine/assets/Shader.h"

#include <algorithm>
#include <vector>

#include "engine/assets/JsonPayload.h"
#include "engine/assets/Material.h"
#include "engine/assets/MaterialLoader.h"

namespace engine {

namespace jp = json_payload;

namespace {
// Live shaders, so that a renderer finds a material's shader by name.
std::vector<const Shader*>& LiveShaders() {
    // Built on first use, so a shader made during static initialisation already has a list to
    // join.
    static std::vector<const Shader*> live;
    return live;
}
}  // namespace

Shader::Shader(std::string name) : Asset(name), defaults_(std::make_unique<Material>(name)) {
    LiveShaders().push_back(this);
}

Shader::~Shader() {
    std::erase(LiveShaders(), this);
}

const Shader* Shader::Find(std::string_view name) {
    const auto& live = LiveShaders();
    // Searching from the back lets the newest of several namesakes win; once it is destroyed, the
    // earlier one is found again.
    auto it = std::find_if(live.rbegin(), live.rend(),
                           [&](const Shader* s) { return s->name() == name; });
    return it == live.rend() ? nullptr : *it;
}

int Shader::renderQueue() const {
    return defaults_->renderQueue();
}

namespace {
// Fills source member by member, so a failure can leave it half filled; the caller then drops the
// whole shader.
bool ReadGpuHeader(const nlohmann::json& doc, ShaderSource& source, std::string& error) {
    if (auto it = doc.find("properties"); it != doc.end()) {
        if (!it->is_array()) return error = "shader \"properties\" is not an array", false;
        for (const auto& p : *it) {
            if (!p.is_string()) return error = "shader property names are strings", false;
            source.properties.push_back(p.get<std::string>());
        }
    }
    std::string blend = "alpha";
    if (!jp::String(doc, "blend", blend)) return error = "shader \"blend\" is not a string", false;
    if (blend == "off")
        source.blend = ShaderBlend::Off;
    else if (blend == "additive")
        source.blend = ShaderBlend::Additive;
    else if (blend != "alpha")
        return error = "shader \"blend\" is \"" + blend + "\", not off, alpha or additive", false;
    if (auto it = doc.find("tags"); it != doc.end()) {
        if (!it->is_object()) return error = "shader \"tags\" is not an object", false;
        for (const auto& [key, value] : it->items()) {
            if (!value.is_string()) return error = "shader tag values are strings", false;
            source.tags[key] = value.get<std::string>();
        }
    }
    return true;
}
}  // namespace

std::unique_ptr<Shader> Shader::FromPayload(std::string entryName,
                                            std::span<const std::uint8_t> payload,
                                            const Sprite::TextureLookup& findTexture,
                                            std::string& error) {
    const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
    const std::string_view header = ShaderSource::Header(text);
    // The header is a prefix of the payload, so its length alone selects the bytes to parse.
    // Section lines are not JSON and must stay out.
    auto doc = jp::Parse(payload.first(header.size()), error);
    if (!doc) return nullptr;
    std::string name = std::move(entryName);
    float queue = 2000;
    // The range check comes before the cast to int below, which drops any fraction: 2000.5 becomes
    // 2000.
    if (!doc->is_object() || !jp::String(*doc, "name", name) ||
        !jp::Number(*doc, "renderQueue", queue) || queue < 0 || queue > 100000) {
        error = "shader \"name\" or \"renderQueue\" of the wrong shape";
        return nullptr;
    }
    // From here the shader is in the live list; the early returns destroy it, which takes it out
    // again.
    auto shader = std::make_unique<Shader>(std::move(name));
    shader->defaults_->SetRenderQueue(int(queue));
    if (!MaterialLoader::ReadParameters(*doc, *shader->defaults_, findTexture, error))
        return nullptr;
    if (!ReadGpuHeader(*doc, shader->source_, error)) return nullptr;
    if (!shader->source_.ReadSections(text, error)) return nullptr;
    return shader;
}

}  // namespace engine
