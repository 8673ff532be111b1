#pragma once

#include <memory>
#include <string>

#include "client/base/CompositeFormat.h"
#include "engine/base/Listeners.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class Material;
}

namespace client {

class ResModuleUtility;

// The UI's text label: localized texts by id, its font from the module's
// resources, automatic best fit, grey-out, and blanks that do not break.
class UIText : public engine::Text {
  public:
    std::string_view TypeName() const override { return "UIText"; }
    static constexpr char32_t No_BreakingSpace = U'\u00A0';

    std::string textID;
    std::string fontIndex = "1";
    int bestFitSizeOffset = 10;
    float _colorByGrayFactor = 1;

    void SetText(const std::string& id, const FormatArgs& args = {});
    void SetBase(const std::string& str) { engine::Text::SetText(str); }
    bool isGray() const { return _isGray; }
    void SetIsGray(bool value);
    void AutoBestFit();
    void NonBreakingSpace();

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPopulateMesh(engine::VertexHelper& vh) override;

    // The handle above; its absence is logged on every call.
    ResModuleUtility* FindResModule();

  private:
    bool _isGray = false;
    engine::Ref<engine::Material> _defaultMat;
    engine::Ref<ResModuleUtility> _resModuleUtility;
    std::shared_ptr<const engine::Font> _face;
    engine::Subscription _verticesDirty;
};

}  // namespace client
