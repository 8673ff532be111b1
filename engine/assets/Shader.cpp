#include "engine/assets/Shader.h"

#include "engine/assets/JsonPayload.h"
#include "engine/assets/MaterialPayload.h"

namespace engine {

namespace jp = json_payload;

Shader::Shader(std::string name) : Asset(std::move(name)) {}

std::unique_ptr<Shader> Shader::FromPayload(std::string entryName,
                                            std::span<const std::uint8_t> payload,
                                            std::string& error) {
    auto doc = jp::Parse(payload, error);
    if (!doc) return nullptr;
    if (!doc->is_object()) {
        error = "shader payload is not a JSON object";
        return nullptr;
    }
    std::string name = std::move(entryName);
    float queue = 2000;
    if (!jp::String(*doc, "name", name) || !jp::Number(*doc, "renderQueue", queue) || queue < 0 ||
        queue > 100000) {
        error = "shader \"name\" or \"renderQueue\" of the wrong shape";
        return nullptr;
    }
    auto shader = std::make_unique<Shader>(std::move(name));
    shader->renderQueue_ = int(queue);
    if (!material_payload::ReadProperties(*doc, shader->defaults_, error)) return nullptr;
    return shader;
}

}  // namespace engine
