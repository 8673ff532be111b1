#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectNode.h"

namespace client {

class ResModuleUtility;

enum class EdgeType { Line = 1 };

// Clips the images and texts below it with faded edges: each gets a material
// of the mask shader of its kind, and every frame the mask's rectangle, the
// fade's insets and the child's corners are written into it.
class SmoothMask : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "SmoothMask"; }

    engine::Ref<ResModuleUtility> _mod;
    engine::Ref<engine::Shader> imageMaskShader;
    engine::Ref<engine::Shader> textMaskShader;
    engine::Vector4 m_OffsetRect;  // top, bottom, left, right
    engine::Vector4 m_SmoothRect;  // top, bottom, left, right
    EdgeType m_EdgeType = EdgeType::Line;
    engine::Ref<engine::RectNode> m_CanvasRect;

    const std::vector<engine::Ref<engine::Graphic>>& children() const {
        return m_ChildMaskableGraphicArray;
    }

  protected:
    void OnEnable() override;
    void OnLateUpdate() override;

  private:
    void FlushChildMaterial();
    void GiveMaterial(engine::Graphic& graphic, const engine::Shader* shader);
    void WriteChild(const engine::RectNode& child, engine::Material& material) const;

    engine::RectNode* _m_Rect = nullptr;
    std::vector<engine::Ref<engine::RectNode>> m_ChildRectArray;
    std::vector<engine::Ref<engine::Graphic>> m_ChildMaskableGraphicArray;
};

}  // namespace client
