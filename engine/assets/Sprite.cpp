/*
 * Makes sprites that cover a whole texture or follow JSON metadata, and converts their pixel rect
 * to texture coordinates. FromPayload must find the texture first, because its size gives both the
 * default rect and the bounds the rect is checked against. The descriptor is completed only after
 * the checks have passed.
 */
#include "engine/assets/Sprite.h"

#include "engine/assets/JsonPayload.h"

namespace engine {

namespace jp = json_payload;

namespace {
SpriteDesc WholeTexture(const Texture& t) {
    SpriteDesc d;
    d.rect = Rect(0, 0, float(t.width()), float(t.height()));
    return d;
}
}  // namespace

Sprite::Sprite(std::string name, Ref<Texture> texture, const SpriteDesc& desc)
    : Asset(std::move(name)), texture_(std::move(texture)), desc_(desc) {}

Sprite::Sprite(std::string name, Texture& texture)
    : Sprite(std::move(name), Ref<Texture>(&texture), WholeTexture(texture)) {}

std::unique_ptr<Sprite> Sprite::FromPayload(std::string name, std::span<const std::uint8_t> payload,
                                            const TextureLookup& findTexture, std::string& error) {
    auto doc = jp::Parse(payload, error);
    if (!doc) return nullptr;
    if (!doc->is_object()) {
        error = "sprite payload is not a JSON object";
        return nullptr;
    }
    std::string textureName;
    if (!jp::String(*doc, "texture", textureName) || textureName.empty()) {
        error = "sprite without a \"texture\"";
        return nullptr;
    }
    // Calling an empty std::function throws, so a missing lookup is treated like a texture that
    // was not found.
    Texture* texture = findTexture ? findTexture(textureName) : nullptr;
    if (!texture) {
        error = "sprite texture \"" + textureName + "\" is not loaded";
        return nullptr;
    }
    // Set before reading so that an absent member keeps its default; z and w hold width and
    // height.
    Vector4 rect(0, 0, float(texture->width()), float(texture->height()));
    Vector4 pivot(0.5f, 0.5f);
    SpriteDesc desc;
    if (!jp::Vector(*doc, "rect", rect) || !jp::Vector(*doc, "pivot", pivot) ||
        !jp::Vector(*doc, "border", desc.border) ||
        !jp::Number(*doc, "pixelsPerUnit", desc.pixelsPerUnit)) {
        error = "sprite metadata of the wrong shape";
        return nullptr;
    }
    // In a texture 256 wide, x 200 with width 56 just fits, while width 57 is refused. A rect of
    // zero size passes.
    if (rect.x < 0 || rect.y < 0 || rect.z < 0 || rect.w < 0 ||
        rect.x + rect.z > float(texture->width()) || rect.y + rect.w > float(texture->height())) {
        error = "sprite rect lies outside its texture";
        return nullptr;
    }
    if (desc.pixelsPerUnit <= 0) {
        error = "sprite pixelsPerUnit must be positive";
        return nullptr;
    }
    desc.rect = Rect(rect.x, rect.y, rect.z, rect.w);
    desc.pivot = Vector2(pivot.x, pivot.y);
    return std::make_unique<Sprite>(std::move(name), Ref<Texture>(texture), desc);
}

Vector4 Sprite::outerUV() const {
    const Texture* t = texture();
    // A texture without area would make the divisions below divide by zero.
    if (!t || t->width() <= 0 || t->height() <= 0) return {0, 0, 1, 1};
    const float w = float(t->width());
    const float h = float(t->height());
    // The result is left, bottom, right, top: rect (64, 0, 64, 32) in a 256x128 texture gives
    // (0.25, 0, 0.5, 0.25).
    return {rect().xMin() / w, rect().yMin() / h, rect().xMax() / w, rect().yMax() / h};
}

}  // namespace engine
