#pragma once

#include <memory>

#include "engine/assets/Material.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

// A raw image showing one bound player's picture (its RGBA texture, or with
// the 4:2:0 option its three planes converted to colour by the GPU),
// following it each frame. It takes touches
// only when asked to, so a video does not swallow the clicks meant for what
// lies under it.
class VideoDisplay : public RawImage {
  public:
    VideoDisplay() { SetRaycastTarget(false); }
    std::string_view TypeName() const override { return "VideoDisplay"; }

    VideoPlayer* player() const { return player_.get(); }
    void Bind(VideoPlayer* player);
    bool takesTouches() const { return raycastTarget(); }
    void SetTakesTouches(bool takes) { SetRaycastTarget(takes); }
    // Unbound, it shows nothing and so takes no touch either.
    bool IsRaycastLocationValid(const Vector2&, const Camera*) const override {
        return bool(player_);
    }

  protected:
    void OnLateUpdate() override { Follow(); }
    // Unbound, it shows nothing (not a white rectangle over the screen).
    void OnPopulateMesh(VertexHelper& vh) override;

  private:
    // The player's texture; with the 4:2:0 option the Y plane, and the U and
    // V planes through a material that converts them to colour.
    void Follow();

    Ref<VideoPlayer> player_;
    std::unique_ptr<Material> planes_;
};

}  // namespace engine
