/*
 * Names command kinds, snapshots a material's parameters for the log and filters recorded commands
 * by kind.
 */
#include "engine/render/RenderCommandLog.h"

#include "engine/assets/Material.h"

namespace engine {

const char* RenderCommandKindName(RenderCommandKind kind) {
    switch (kind) {
        case RenderCommandKind::SetTarget:
            return "SetTarget";
        case RenderCommandKind::Clear:
            return "Clear";
        case RenderCommandKind::Draw:
            return "Draw";
        case RenderCommandKind::Blit:
            return "Blit";
    }
    return "?";
}

// A null material gives empty maps. Textures are kept by name rather than by pointer, so a record
// doesn't depend on their lifetime; an unset texture becomes an empty string.
RenderParameters RenderParameters::Of(const Material* material) {
    RenderParameters p;
    if (!material) return p;
    p.floats = material->floats();
    p.colors = material->colors();
    p.vectors = material->vectors();
    for (const auto& [name, texture] : material->textures()) {
        p.textures[name] = texture ? texture->name() : std::string();
    }
    return p;
}

// Returns copies in recorded order, so they outlive a later Clear.
std::vector<RenderCommand> RenderCommandLog::OfKind(RenderCommandKind kind) const {
    std::vector<RenderCommand> out;
    for (const auto& c : commands_) {
        if (c.kind == kind) out.push_back(c);
    }
    return out;
}

}  // namespace engine
