#include "engine/assets/Shader.h"

#include "engine/assets/JsonPayload.h"
#include "engine/assets/Material.h"
#include "engine/assets/MaterialLoader.h"

namespace engine {

namespace jp = json_payload;

Shader::Shader(std::string name) : Asset(name), defaults_(std::make_unique<Material>(name)) {}

Shader::~Shader() = default;

int Shader::renderQueue() const {
    return defaults_->renderQueue();
}

std::unique_ptr<Shader> Shader::FromPayload(std::string entryName,
                                            std::span<const std::uint8_t> payload,
                                            const Sprite::TextureLookup& findTexture,
                                            std::string& error) {
    auto doc = jp::Parse(payload, error);
    if (!doc) return nullptr;
    std::string name = std::move(entryName);
    float queue = 2000;
    if (!doc->is_object() || !jp::String(*doc, "name", name) ||
        !jp::Number(*doc, "renderQueue", queue) || queue < 0 || queue > 100000) {
        error = "shader \"name\" or \"renderQueue\" of the wrong shape";
        return nullptr;
    }
    auto shader = std::make_unique<Shader>(std::move(name));
    shader->defaults_->SetRenderQueue(int(queue));
    if (!MaterialLoader::ReadParameters(*doc, *shader->defaults_, findTexture, error))
        return nullptr;
    return shader;
}

}  // namespace engine
