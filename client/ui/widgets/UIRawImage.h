#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"

namespace engine {
class Material;
class RectNode;
class Shader;
}  // namespace engine

namespace client {

class ResModuleUtility;

// The UI's raw image: the module's texture of the same name for other
// languages, and a soft edge towards one side of a window rectangle.
class UIRawImage : public engine::RawImage {
  public:
    UIRawImage();
    ~UIRawImage() override;
    std::string_view TypeName() const override { return "UIRawImage"; }

    enum class DirectionType { LeftToRight = 0, RightToLeft = 1, UpToDown = 2, DownToUp = 3 };

    bool _multiRes = false;
    bool _multiResNativeSize = false;
    bool _usingSmooth = false;
    engine::Ref<engine::RectNode> _smoothTrans;
    engine::Ref<engine::Shader> _smoothShader;
    DirectionType _directionType = DirectionType::DownToUp;

    void SetSmoothUV();
    engine::Material* smoothMaterial() const { return _smoothMat.get(); }

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;

  private:
    bool MakeSmoothMaterial();
    engine::Ref<ResModuleUtility> _resModuleUtility;
    bool _isFirst = true;
    engine::Ref<engine::Material> _smoothMat;
    std::unique_ptr<engine::Material> _ownSmoothMat;
};

}  // namespace client
