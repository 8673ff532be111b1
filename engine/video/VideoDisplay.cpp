/*
 * Points a raw image at the textures of the bound player. Bind and the late update both go through
 * Follow, which reads the textures anew each time because the player creates them late and may
 * replace or drop them. With three planes it also puts on a material of its own that carries U and
 * V.
 */
#include "engine/video/VideoDisplay.h"

#include "engine/render/ShaderLibrary.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

void VideoDisplay::Bind(VideoPlayer* player) {
    if (player_.get() != player) SetVerticesDirty();
    player_ = player;
    Follow();
}

void VideoDisplay::Follow() {
    SetTexture(player_ ? player_->texture() : nullptr);
    Texture* u = player_ ? player_->texture(1) : nullptr;
    Texture* v = player_ ? player_->texture(2) : nullptr;
    if (!u || !v) {
        // Only the material made here is taken off; one set by other code stays.
        if (customMaterial() && customMaterial() == planes_.get()) SetMaterial(nullptr);
        return;
    }
    if (!planes_) planes_ = std::make_unique<Material>(std::string(ShaderLibrary::kVideoYuv420));
    // Unchanged planes skip this, so the material is not marked dirty every frame.
    if (planes_->GetTexture("_UTex") != u || planes_->GetTexture("_VTex") != v) {
        planes_->SetTexture("_UTex", u);
        planes_->SetTexture("_VTex", v);
        SetMaterialDirty();
    }
    if (customMaterial() != planes_.get()) SetMaterial(planes_.get());
}

void VideoDisplay::OnPopulateMesh(VertexHelper& vh) {
    if (!player_) {
        vh.Clear();
        return;
    }
    RawImage::OnPopulateMesh(vh);
}

}  // namespace engine
