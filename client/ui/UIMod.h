#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/ui/UIEventValue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/Reference.h"

namespace engine {
class Material;
class Sprite;
class Texture2D;
}  // namespace engine

namespace client {

class ResModuleUtility;

// The root of a piece of UI whose behaviour lives in the scripts: it tells
// them about its own life through functions named after the module, and
// forwards every widget event to "UIMain.OnEvent".
class UIMod : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UIMod"; }

    std::vector<engine::Ref<engine::SceneObject>> relatedGameObject;
    std::string uiName;
    bool multiTouchEnabled = false;
    bool enableUIEvent = true;
    engine::Ref<ResModuleUtility> resUtility;

    virtual void OnOpen();
    virtual void OnClose();
    // Input is refused while two or more fingers are down, unless multi-touch is on.
    virtual bool InputValid();
    virtual void OnEvent(int eventID, int controlID, const UIEventValue& value);

    bool isFirst() const { return _isFirst; }

    engine::Texture2D* GetTexture(const std::string& reskeyname, bool isTry);
    engine::Object* GetObject(const std::string& reskeyname, bool isTry);
    engine::Sprite* GetSprite(const std::string& resName, bool isTry);
    engine::Object* GetPrefab(const std::string& resName, bool instantiate, bool isTry);
    engine::Material* GetMaterial(const std::string& resName, bool isTry);

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::lua::LuaFunction _onOpen;
    engine::lua::LuaFunction _onClose;
    engine::lua::LuaFunction _onEvent;
    bool _isFirst = true;
};

}  // namespace client
