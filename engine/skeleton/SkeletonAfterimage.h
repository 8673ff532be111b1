#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/RendererComponent.h"

namespace engine {

class SkeletonAnimation;

// Fading copies of the skeleton on the same object: while on, one copy every
// spawnInterval seconds (scaled time) of the pose as drawn then, tinted by
// color, its alpha falling by fadeSpeed (alpha units of 0..255 per second);
// at most maxCount, the oldest going first. Copies sit zOffset behind the
// skeleton; with sortByDistanceOnly they are drawn by distance to the
// camera alone, else oldest first.
class SkeletonAfterimage : public RendererComponent {
  public:
    std::string_view TypeName() const override { return "SkeletonAfterimage"; }

    bool on = false;
    float spawnInterval = 0.1f;
    Color32 color{255, 255, 255, 160};
    bool additive = false;
    int maxCount = 5;
    float fadeSpeed = 600;
    bool sortByDistanceOnly = false;
    float zOffset = 0.01f;
    std::string shader = "Sprites/Default";

    struct Copy {
        std::vector<RenderVertex> vertices;  // world space
        float alpha = 0;                     // 0..255
    };
    const std::deque<Copy>& copies() const { return copies_; }

    Aabb bounds() const override;
    void Render(const Camera& camera, Renderer& renderer) override;

  protected:
    void OnUpdate() override;

  private:
    void Spawn(const SkeletonAnimation& skeleton);

    std::deque<Copy> copies_;
    std::vector<std::uint32_t> indices_;
    float sinceSpawn_ = 0;
};

}  // namespace engine
