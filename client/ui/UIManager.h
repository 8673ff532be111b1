#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/base/Manager.h"
#include "client/cameras/CameraVague.h"
#include "client/rendering/EdgeMask.h"
#include "client/rendering/PostProBloom.h"
#include "client/ui/UILayer.h"
#include "client/ui/UIModes.h"
#include "client/ui/UISystem.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"

namespace client {

// Owns the UI: the root with its four layers, the UI camera, the registry of
// loaded modules and the open stack that decides what a newly opened screen
// hides and what comes back when it closes. The scripts drive it; each
// module tells the scripts what happened to it.
class UIManager : public Manager<UIManager> {
  public:
    std::string_view TypeName() const override { return "UIManager"; }

    static constexpr int UI_MAXCOUNT = 16;

    float bottomOffset = 0;
    engine::Ref<CameraVague> _blurScript;
    engine::Ref<PostProBloom> _bloomScript;

    // Places the blur screen beneath every layer.
    void Init();

    UISystem* Open(const std::string& uiName);
    void Close(const std::string& uiName, bool force = false);
    void Close(UISystem* uiSystem);
    void CloseAll();
    void OpenPeek();
    void UnloadAllUI(bool cacheBlur);

    void BackupStack();
    void BackupStack(const std::string& uiName);
    void RecoverStackByBackup();
    void ClearStack();
    void StackPush(const std::string& uiName);
    bool StackBack(const std::string& uiName);
    void StackReplace(const std::string& targetUIName, bool isContainTarget,
                      const std::vector<std::string>& uiNames);
    bool StackCheck(const std::string& uiName) const;
    bool StackCheck(const UISystem* uiSystem) const;

    // The module that should answer the back key, or none.
    engine::SceneObject* PopBackDlg() const;
    bool HasBlocklDlg() const;

    engine::Node* GetUIRoot() const { return _UIRoot.get(); }
    EdgeMask* GetEdgeMask() const { return _mask.get(); }
    engine::Camera* GetUICamera() const { return _UICamera.get(); }
    engine::Canvas* GetCanvas() const;
    engine::Node* GetLayer(int layerValue) const;
    engine::Node* GetLayer(UILayer layer) const { return GetLayer(int(layer)); }
    // The full-screen module beneath the last opened one.
    UISystem* GetLastFull() const;
    // Screen effects ask for bloom; the count decides when it may go off.
    void FxSetBloom(bool isOpen);
    void ScreenShot(CameraVague::CaptureCallback callBack);
    engine::EventSystem* eventSystem();

    // Read access for tests and tools.
    const std::vector<std::string>& openStack() const { return _openStack; }
    const std::optional<std::vector<std::string>>& backupStack() const { return _backupStack; }
    const std::vector<engine::Ref<UISystem>>& loadedModules() const { return _UIList; }
    UISystem* Loaded(const std::string& uiName) const;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    UISystem* Load(const std::string& uiName);
    void OnOpen(UISystem& uiSystem);
    void OnClose(UISystem& uiSystem);
    void UnloadUI(UISystem& uiSystem);
    void EvictOne(const UISystem& opened);
    void Remove(const UISystem& uiSystem);
    void Hide(UISystem& uiSystem);
    void CloseShown(UISystem& uiSystem);
    void SwitchBloom(bool on);
    // The level first recorded for a name; none for a name never loaded.
    std::optional<AutoManageLevel> LevelOf(const std::string& uiName) const;
    std::string Top() const { return _openStack.empty() ? std::string() : _openStack.back(); }
    // Walks the active registered modules from the top layer's last child down.
    void ForEachShownTopFirst(const std::function<bool(UISystem&)>& visit) const;
    engine::Task BlurTask(engine::Ref<UISystem> uiSystem);

    engine::Ref<engine::Node> _UIRoot;
    engine::Ref<engine::Camera> _UICamera;
    engine::Ref<EdgeMask> _mask;
    std::map<int, engine::Ref<engine::Node>> _layers;
    std::map<std::string, engine::Ref<UISystem>> _UIListByName;
    std::vector<engine::Ref<UISystem>> _UIList;  // least recently opened first
    std::vector<std::string> _openStack;         // top at the back
    std::optional<std::vector<std::string>> _backupStack;
    std::map<std::string, AutoManageLevel> _autoManageLevelMap;
    engine::Ref<engine::EventSystem> _eventSystem;
    int _fxIndex = 0;
};

}  // namespace client
