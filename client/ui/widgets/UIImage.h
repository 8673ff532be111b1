#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"

namespace engine {
class Material;
class Shader;
class Text;
}  // namespace engine

namespace client {

class ResModuleUtility;

// The UI's image: the module's sprite of the same name for other languages,
// grey-out, and a stencil window (Mask mode) whose children draw only inside.
class UIImage : public engine::Image {
  public:
    UIImage();
    ~UIImage() override;
    std::string_view TypeName() const override { return "UIImage"; }

    enum class FunctionType { Normal = 0, Mask = 1 };

    float _colorByGrayFactor = 1;
    bool _multiRes = false;
    bool _multiResNativeSize = false;
    FunctionType _type = FunctionType::Normal;
    int _maskStencil = 2;
    engine::Vector2 _size;
    engine::Ref<engine::Shader> _maskParentShader;
    engine::Ref<engine::Shader> _maskChildShader;
    engine::Ref<engine::Shader> _maskChildTextShader;

    using engine::Image::SetType;
    void SetType(int value) { engine::Image::SetType(engine::Image::Type(value)); }
    bool isGray() const { return _isGray; }
    void SetIsGray(bool value);
    void SetMaskValue(bool isOpen);
    engine::Material* maskMaterial() const { return _maskParenMat.get(); }

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    ResModuleUtility* FindResModule(std::string_view owner);

  private:
    void EnsureParentMaterial();
    engine::Material* ChildMaterial(engine::Graphic& child, engine::Shader* shader);

    engine::Ref<engine::Material> _defaultMat;
    engine::Ref<ResModuleUtility> _resModuleUtility;
    bool _isGray = false;
    bool _isFirst = true;
    engine::Ref<engine::Material> _maskParenMat;
    std::vector<engine::Ref<engine::Image>> _maskImages;
    std::vector<engine::Ref<engine::Text>> _maskTexts;
    // Materials this image made: its window and its children's.
    std::vector<std::unique_ptr<engine::Material>> _ownMaterials;
};

}  // namespace client
