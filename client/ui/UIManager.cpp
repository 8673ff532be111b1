/*
 * Loads UI modules from prefabs, shows and hides them, and keeps the stack of names that decides
 * what returns when one closes. Open finds or loads a module, then OnOpen hides what it covers and
 * pushes its name; Close undoes this and reopens what lay beneath. _UIListByName finds a loaded
 * module, _UIList orders them by last opening, and _openStack holds names only, so an entry can
 * outlive its module. Module callbacks run scripts that may destroy modules or change the stack,
 * hence the many Ref checks and copies around them.
 */
#include "client/ui/UIManager.h"

#include <algorithm>
#include <array>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/resources/ResModuleUtility.h"
#include "client/resources/ResourceManager.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"

namespace client {

namespace {

// The position is the layer's number, so it has to follow UILayer: the nodes sought are
// Layer_0_FULL up to Layer_3_TOP.
constexpr std::array<const char*, 4> kLayerNames{"FULL", "POP", "VIDEO", "TOP"};

// Inside a callback of its own subtree an object cannot go at once; it goes
// at the end of the frame instead, so it never stays behind unregistered.
void DestroyNowOrLater(engine::SceneObject* object) {
    if (!engine::Object::DestroyImmediate(object)) engine::Object::Destroy(object);
}

}  // namespace

void UIManager::OnCreate() {
    Manager::OnCreate();
    engine::SceneObject* ui = sceneObject()->scene()->FindObject("UI");
    if (!ui) {
        Debugger::LogError("<UIManager> Can't Find UI");
        return;
    }
    if (engine::SceneObject* root = ui->Find("Root")) _UIRoot = root->node();
    if (engine::SceneObject* mask = ui->Find("EdgeMask")) _mask = mask->GetComponent<EdgeMask>();
    if (_mask) _mask->uiRoot = dynamic_cast<engine::RectNode*>(_UIRoot.get());
    if (engine::SceneObject* camera = ui->Find("UICamera")) {
        _UICamera = camera->GetComponent<engine::Camera>();
        _bloomScript = camera->GetComponent<PostProBloom>();
    }
    if (_UICamera) _UICamera->SetAllowHDR(AppConst::graphicHDR);

    for (size_t i = 0; i < kLayerNames.size(); ++i) {
        const std::string name = "Layer_" + std::to_string(i) + "_" + kLayerNames[i];
        engine::SceneObject* layer = _UIRoot ? _UIRoot->sceneObject()->Find(name) : nullptr;
        if (!layer) {
            Debugger::LogError("<UIManager> Can't Find Layer:" + name);
            // Leaves the remaining layers unregistered, so GetLayer returns null for them, and
            // bottomOffset keeps its initial value.
            return;
        }
        _layers[int(i)] = layer->node();
    }

    auto* rect = dynamic_cast<engine::RectNode*>(_UIRoot.get());
    if (!rect) return;
    // The screen's centre raised by the safe area's lower margin: with a margin of 60 and a height
    // of 1080 the point is at y 600. For a root pivoted at its centre, bottomOffset is then those
    // 60 pixels in the root's units.
    const engine::Vector2 middle{engine::Screen::width() * 0.5f,
                                 engine::Screen::safeArea().y + engine::Screen::height() * 0.5f};
    if (auto local = engine::RectUtility::ScreenPointToLocalPointInRectangle(*rect, middle,
                                                                             _UICamera.get())) {
        bottomOffset = local->y;
    }
}

void UIManager::OnDestroy() {
    UnloadAllUI(false);
    Manager::OnDestroy();
    Debugger::Log("<UIManager> OnDestroy!");
}

void UIManager::Init() {
    auto* blurScreen = dynamic_cast<engine::SceneObject*>(
        ResModuleUtility::LoadPrefabWithRMU("UI_BlurScreen", true, false));
    if (!blurScreen) return;
    if (_UIRoot) {
        blurScreen->SetParent(_UIRoot->sceneObject(), true);
        // Puts the blur screen ahead of the layer nodes among the root's children.
        blurScreen->SetAsFirstSibling();
    }
    blurScreen->node()->SetLocalScale({1, 1, 1});
    _blurScript = blurScreen->GetComponent<CameraVague>();
}

// ----- registry

UISystem* UIManager::Loaded(const std::string& uiName) const {
    const auto it = _UIListByName.find(uiName);
    return it == _UIListByName.end() ? nullptr : it->second.get();
}

std::optional<AutoManageLevel> UIManager::LevelOf(const std::string& uiName) const {
    const auto it = _autoManageLevelMap.find(uiName);
    if (it == _autoManageLevelMap.end()) return std::nullopt;
    return it->second;
}

// Takes the module out of both registries but leaves its stack entry and its noted level alone.
// The name entry goes only if it still refers to this very module, since another instance may hold
// the name by now.
void UIManager::Remove(const UISystem& uiSystem) {
    std::erase_if(_UIList, [&](const auto& ref) { return ref.get() == &uiSystem; });
    const auto it = _UIListByName.find(uiSystem.uiName);
    if (it != _UIListByName.end() && it->second.get() == &uiSystem) _UIListByName.erase(it);
}

UISystem* UIManager::Load(const std::string& uiName) {
    // Modules destroyed behind the manager's back leave empty entries.
    std::erase_if(_UIList, [](const auto& ref) { return !ref; });
    std::erase_if(_UIListByName, [](const auto& entry) { return !entry.second; });

    auto* resources = ResourceManager::instance.get();
    if (!resources) return nullptr;
    auto* prefab = resources->LoadAsset<engine::GameObjectTemplate>(
        uiName, ResourceManager::kTemplateType, uiName, false);
    if (!prefab) return nullptr;
    engine::SceneObject* instance = prefab->Instantiate();
    if (!instance) return nullptr;
    auto* ui = instance->GetComponent<UISystem>();
    if (!ui) {
        DestroyNowOrLater(instance);
        Debugger::LogError("<UIManager> {0} carries no UISystem", {uiName});
        return nullptr;
    }
    if (ui->uiName != uiName) {
        // Copied because destroying the instance may free the module the name belongs to, and the
        // message still needs it.
        const std::string actual = ui->uiName;
        DestroyNowOrLater(instance);
        Debugger::LogError("<UIManager> UI名称不一致，需要打开的是{0}，实际得到的是：{1}",
                           {uiName, actual});
        return nullptr;
    }
    // ForEachShownTopFirst finds modules by their object's name, so it has to equal the registry
    // key.
    instance->SetName(uiName);
    engine::Node* layer = GetLayer(ui->layer);
    instance->SetParent(layer ? layer->sceneObject() : nullptr, false);
    instance->node()->SetLocalScale({1, 1, 1});
    instance->node()->SetLocalPosition({0, 0, 0});
    _UIListByName[uiName] = ui;
    _UIList.emplace_back(ui);
    // Keeps the level seen at the first load. Remove does not erase it, so Close can still
    // classify a stacked name whose module was unloaded.
    _autoManageLevelMap.try_emplace(uiName, ui->autoManageLevel);
    return ui;
}

// ----- opening

UISystem* UIManager::Open(const std::string& uiName) {
    // A name buried in the stack is not raised in place. With [A, B, C], Open(B) closes C and B,
    // shows A again, and then opens B anew on top of A.
    if (StackCheck(uiName) && Top() != uiName) {
        Debugger::LogWarning(
            "<UIManager> 无法通过Open方法打开一个已经打开的界面<color=red>{0}</color>，"
            "请通过Close返回已经打开的界面。当前栈顶界面为：{1}，返回主界面",
            {uiName, Top()});
        CloseAll();
        return Open(uiName);
    }
    UISystem* ui = Loaded(uiName);
    if (ui) {
        ui->sceneObject()->SetActive(true);
        ui->sceneObject()->SetAsLastSibling();
        // Moving the module to the back keeps _UIList in order of last opening, which EvictOne and
        // GetLastFull depend on.
        std::erase_if(_UIList, [ui](const auto& ref) { return ref.get() == ui; });
        _UIList.emplace_back(ui);
    } else if (!(ui = Load(uiName))) {
        return nullptr;
    }

    const engine::Ref<UISystem> opened(ui);
    // Read before OnOpen runs the callbacks that may change it: the blur belongs to a real
    // opening, not to showing a module again.
    const int noted = ui->openState();
    OnOpen(*ui);
    if (!opened) return nullptr;  // a script destroyed it while it opened
    if (noted == UISystem::kClosed && ui->blur) StartTask(BlurTask(opened));
    SwitchBloom(ui->bloom);
    return ui;
}

void UIManager::OnOpen(UISystem& uiSystem) {
    const engine::Ref<UISystem> opened(&uiSystem);
    // A module already on top skips all this, so opening it again neither hides anything nor
    // pushes its name twice.
    if (_openStack.empty() || Top() != uiSystem.uiName) {
        if (!_openStack.empty() && uiSystem.autoManageLevel == AutoManageLevel::AUTO) {
            // A copy, because OnHide may run scripts that change the stack. The walk ends at the
            // nearest AUTO page: with A as AUTO and B and C as HALF in [A, B, C], opening an AUTO
            // module hides C, B and A. Whatever lies under A was covered when A opened.
            const std::vector<std::string> below = _openStack;
            for (auto it = below.rbegin(); it != below.rend(); ++it) {
                UISystem* covered = Loaded(*it);
                if (!covered) break;
                const bool page = covered->autoManageLevel == AutoManageLevel::AUTO;
                Hide(*covered);
                if (page) break;
            }
        }
        // A script may have destroyed the module while the others hid.
        if (!opened) return;
        // FREE modules never enter the stack through here, so closing one brings nothing back.
        if (uiSystem.autoManageLevel != AutoManageLevel::FREE)
            _openStack.push_back(uiSystem.uiName);
    }
    if (!opened) return;
    if (uiSystem.openState() != UISystem::kClosed) {
        uiSystem.OnShow();
    } else {
        uiSystem.OnOpen();
    }
    // Drops at most one module per opening, and the one just opened is exempt.
    if (opened && _UIList.size() >= UI_MAXCOUNT) EvictOne(uiSystem);
}

// Searches from the front, so the module opened longest ago goes first. Only NORMAL modules that
// are closed and absent from the stack qualify; if none does, the list simply stays longer.
void UIManager::EvictOne(const UISystem& opened) {
    for (const auto& ref : _UIList) {
        UISystem* candidate = ref.get();
        if (!candidate || candidate == &opened) continue;
        if (candidate->uiState != UIState::NORMAL || candidate->openState() != UISystem::kClosed)
            continue;
        if (StackCheck(candidate->uiName) || candidate->uiName == opened.uiName) continue;
        engine::SceneObject* object = candidate->sceneObject();
        Remove(*candidate);
        DestroyNowOrLater(object);
        // The loop must end here, as Remove has just erased from the list it iterates.
        return;
    }
}

// Keeps the stack entry, which is how Close finds the module again and reopens it.
void UIManager::Hide(UISystem& uiSystem) {
    uiSystem.sceneObject()->SetActive(false);
    uiSystem.OnHide();
}

// Holds the module far off the screen until the end of the frame if the blur spawned, then returns
// it to the origin. It takes its own Ref by value because the module may be destroyed while the
// task is suspended; hence the second check.
engine::Task UIManager::BlurTask(engine::Ref<UISystem> uiSystem) {
    uiSystem->node()->SetLocalPosition({10000, 10000, 0});
    if (_blurScript && _blurScript->Spawn(uiSystem.get())) co_await engine::EndOfFrame();
    if (uiSystem) uiSystem->node()->SetLocalPosition({0, 0, 0});
}

// ----- closing

void UIManager::Close(UISystem* uiSystem) {
    if (uiSystem) Close(uiSystem->uiName, false);
}

// A FREE or forced close leaves the stack untouched, so a forcing caller such as CloseAll pops the
// name itself. Otherwise only the top may close: a HALF module is just taken off, while an AUTO
// one brings back what it covered.
void UIManager::Close(const std::string& uiName, bool force) {
    UISystem* ui = Loaded(uiName);
    if (!ui || ui->openState() == UISystem::kClosed) return;
    // Read now, because CloseShown may destroy the module.
    const AutoManageLevel level = ui->autoManageLevel;
    if (level == AutoManageLevel::FREE || force) {
        CloseShown(*ui);
        return;
    }
    if (Top() != uiName) {
        const char* format =
            level == AutoManageLevel::HALF
                ? "<UIManager> 无法关闭非栈顶界面<color=red>{0}</color>。当前栈顶界面为：{1}"
                : "<UIManager> 无法通过关闭非栈顶界面<color=red>{0}</color>。当前栈顶界面为：{1}";
        Debugger::LogError(format, {uiName, Top()});
        return;
    }
    CloseShown(*ui);  // may unload it, or open others above it
    // Remove the closed name itself: a script may have pushed another meanwhile.
    if (auto it = std::find(_openStack.rbegin(), _openStack.rend(), uiName);
        it != _openStack.rend()) {
        // A reverse iterator's base lies one element further on, so next(it).base() is the found
        // element itself. In [A, B, C] with it at C, it.base() is the end and next(it).base() is
        // C.
        _openStack.erase(std::next(it).base());
    }
    if (level == AutoManageLevel::HALF || _openStack.empty()) return;

    // Back to the previous page and the overlays above it, in their old order.
    std::vector<std::string> popped;
    // With [A, B] left, A as AUTO and B as HALF, this pops B, then A, and stops; reopening A and
    // then B restores [A, B]. They have to leave the stack first, since Open treats a name below
    // the top as an error and calls CloseAll. A name without a noted level counts as a page.
    while (!_openStack.empty()) {
        popped.push_back(_openStack.back());
        _openStack.pop_back();
        const auto poppedLevel = LevelOf(popped.back());
        if (!poppedLevel || *poppedLevel == AutoManageLevel::AUTO) break;
    }
    for (auto it = popped.rbegin(); it != popped.rend(); ++it) Open(*it);
}

void UIManager::CloseShown(UISystem& uiSystem) {
    uiSystem.sceneObject()->SetActive(false);
    OnClose(uiSystem);
}

void UIManager::OnClose(UISystem& uiSystem) {
    const engine::Ref<UISystem> closed(&uiSystem);
    // A module that is already closed gets no second callback here.
    if (uiSystem.openState() > UISystem::kClosed) uiSystem.OnClose();
    if (!closed) return;
    if (uiSystem.blur && _blurScript) _blurScript->DeSpawn(&uiSystem);
    // Comes last, since the module may no longer exist afterwards.
    if (uiSystem.uiState == UIState::DESTROYONCLOSE) UnloadUI(uiSystem);
}

void UIManager::UnloadUI(UISystem& uiSystem) {
    const engine::Ref<UISystem> unloaded(&uiSystem);
    uiSystem.OnClose();
    if (!unloaded) return;
    if (uiSystem.blur && _blurScript) _blurScript->DeSpawn(&uiSystem);
    engine::SceneObject* object = uiSystem.sceneObject();
    // Unregistered before its object is destroyed, so lookups during the destruction no longer
    // find it.
    Remove(uiSystem);
    DestroyNowOrLater(object);
}

// Goes back to the bottom entry of the stack and shows it. Each name is popped before its forced
// close, which does not touch the stack. With one name or none it returns at once, and FREE
// modules stay open too.
void UIManager::CloseAll() {
    if (_openStack.size() <= 1) return;
    while (_openStack.size() > 1) {
        const std::string name = _openStack.back();
        _openStack.pop_back();
        Close(name, true);
    }
    // Collected first, because closing may unload modules and so change _UIList during the walk.
    std::vector<engine::Ref<UISystem>> free;
    for (const auto& ref : _UIList) {
        if (ref && ref->autoManageLevel == AutoManageLevel::FREE && !ref->dontCloseOnCloseAll)
            free.push_back(ref);
    }
    for (const auto& ref : free) Close(ref.get());
    if (!_openStack.empty()) Open(Top());
}

void UIManager::OpenPeek() {
    if (!_openStack.empty()) Open(Top());
}

void UIManager::UnloadAllUI(bool) {
    if (_blurScript) _blurScript->Clear();
    // Moved out before the callbacks run, so scripts that open or close modules cannot disturb the
    // map being walked. Each Ref is tested again after OnClose, which may have destroyed the
    // module.
    const auto registry = std::move(_UIListByName);
    _UIListByName.clear();
    _UIList.clear();
    for (const auto& [name, ref] : registry) {
        if (!ref) continue;
        ref->OnClose();
        if (ref) DestroyNowOrLater(ref->sceneObject());
    }
}

// ----- stack

void UIManager::BackupStack() {
    _backupStack = _openStack;
}

// Saves only what lies below the name: for [A, B, C] and B the backup is [A]. Without a match the
// loop empties the backup, so the whole stack is saved again.
void UIManager::BackupStack(const std::string& uiName) {
    BackupStack();
    auto& backup = *_backupStack;
    while (!backup.empty()) {
        const std::string popped = backup.back();
        backup.pop_back();
        if (popped == uiName) return;
    }
    BackupStack();
}

// Restores names only and opens nothing; OpenPeek can then show the top. The backup is used up, so
// a second call does nothing.
void UIManager::RecoverStackByBackup() {
    if (!_backupStack) return;
    _openStack = std::move(*_backupStack);
    _backupStack.reset();
}

// Forgets the names without closing their modules; only their blur is released.
void UIManager::ClearStack() {
    for (const std::string& name : _openStack) {
        UISystem* ui = Loaded(name);
        if (ui && ui->blur && _blurScript) _blurScript->DeSpawn(ui);
    }
    _openStack.clear();
}

void UIManager::StackPush(const std::string& uiName) {
    _openStack.push_back(uiName);
}

// Closes everything above the name and leaves the name itself on top, without opening it. For [A,
// B, C, D] and B it closes D, then C, and leaves [A, B]. An unknown name returns false and changes
// nothing.
bool UIManager::StackBack(const std::string& uiName) {
    const auto target = std::find(_openStack.rbegin(), _openStack.rend(), uiName);
    if (target == _openStack.rend()) return false;
    const std::vector<std::string> above(_openStack.rbegin(), target);
    for (const std::string& name : above) {
        if (UISystem* ui = Loaded(name)) CloseShown(*ui);
    }
    // Scripts called from the closings may have changed the stack.
    const auto again = std::find(_openStack.rbegin(), _openStack.rend(), uiName);
    // The base of the reverse iterator is the element after the match, so the match itself stays.
    if (again != _openStack.rend()) _openStack.erase(again.base(), _openStack.end());
    return true;
}

// Swaps the stack from the bottom up to and including the target for the given names and keeps
// what lies above. For [A, B, C, D], target C and names [X], A and B are closed and the stack
// becomes [X, C, D], or [X, D] with C closed too if isContainTarget is false. If the target is not
// stacked, the whole stack is replaced.
void UIManager::StackReplace(const std::string& targetUIName, bool isContainTarget,
                             const std::vector<std::string>& uiNames) {
    std::vector<std::string> replaced = uiNames;
    if (isContainTarget) replaced.push_back(targetUIName);
    const auto contains = [&replaced](const std::string& name) {
        return std::find(replaced.begin(), replaced.end(), name) != replaced.end();
    };
    const std::vector<std::string> old = _openStack;
    bool metTarget = false;
    for (const std::string& name : old) {
        if (metTarget) {
            replaced.push_back(name);
            continue;
        }
        if (!contains(name)) {
            if (UISystem* ui = Loaded(name)) CloseShown(*ui);
        }
        metTarget = name == targetUIName;
    }
    // Assigned last, so it overrides whatever scripts did to the stack during the closings.
    _openStack = std::move(replaced);
}

bool UIManager::StackCheck(const std::string& uiName) const {
    return std::find(_openStack.begin(), _openStack.end(), uiName) != _openStack.end();
}

bool UIManager::StackCheck(const UISystem* uiSystem) const {
    return uiSystem && StackCheck(uiSystem->uiName);
}

// ----- back key

void UIManager::ForEachShownTopFirst(const std::function<bool(UISystem&)>& visit) const {
    if (!_UIRoot) return;
    engine::SceneObject* root = _UIRoot->sceneObject();
    for (size_t i = root->childCount(); i-- > 0;) {
        engine::SceneObject* layer = root->GetChild(i);
        for (size_t j = layer->childCount(); j-- > 0;) {
            engine::SceneObject* child = layer->GetChild(j);
            if (!child->activeInHierarchy()) continue;
            UISystem* ui = Loaded(child->name());
            if (ui && visit(*ui)) return;
        }
    }
}

// The first shown module that is not Ignore decides: NORMAL yields its object, while any other
// option yields null and hides the modules beneath from the search.
engine::SceneObject* UIManager::PopBackDlg() const {
    engine::SceneObject* answer = nullptr;
    ForEachShownTopFirst([&answer](UISystem& ui) {
        if (ui.backOpt == BackOpt::Ignore) return false;
        if (ui.backOpt == BackOpt::NORMAL) answer = ui.sceneObject();
        return true;
    });
    return answer;
}

// Unlike PopBackDlg, this looks past NORMAL modules, so a Block one counts even when it lies below
// them.
bool UIManager::HasBlocklDlg() const {
    bool blocked = false;
    ForEachShownTopFirst([&blocked](UISystem& ui) {
        blocked = ui.backOpt == BackOpt::Block;
        return blocked;
    });
    return blocked;
}

// ----- references and effects

engine::Canvas* UIManager::GetCanvas() const {
    if (!_UIRoot || !_UIRoot->sceneObject()->parent()) return nullptr;
    return _UIRoot->sceneObject()->parent()->GetComponent<engine::Canvas>();
}

engine::Node* UIManager::GetLayer(int layerValue) const {
    const auto it = _layers.find(layerValue);
    return it == _layers.end() ? nullptr : it->second.get();
}

// Skips the newest entry: of four modules it tests indexes 2, 1 and 0. A single module is returned
// whatever its layer.
UISystem* UIManager::GetLastFull() const {
    if (_UIList.size() == 1) return _UIList.front().get();
    for (size_t i = _UIList.size(); i-- > 1;) {
        UISystem* ui = _UIList[i - 1].get();
        if (ui && ui->layer == UILayer::FULL) return ui;
    }
    return nullptr;
}

void UIManager::SwitchBloom(bool on) {
    if (_bloomScript) _bloomScript->SetEnabled(on);
}

// Counts the effects that want bloom. When the count is back to zero, bloom stays on only if a
// visible module asks for it.
void UIManager::FxSetBloom(bool isOpen) {
    if (isOpen) {
        ++_fxIndex;
        SwitchBloom(true);
        return;
    }
    --_fxIndex;
    if (_fxIndex > 0) return;
    const bool asked = std::any_of(_UIList.begin(), _UIList.end(), [](const auto& ref) {
        return ref && ref->bloom && ref->sceneObject()->activeInHierarchy();
    });
    SwitchBloom(asked);
}

void UIManager::ScreenShot(CameraVague::CaptureCallback callBack) {
    if (_blurScript) StartTask(_blurScript->CutAndSave(std::move(callBack)));
}

engine::EventSystem* UIManager::eventSystem() {
    // Looked up again whenever the kept reference is empty, for instance after the event system
    // was destroyed.
    if (!_eventSystem) _eventSystem = engine::EventSystem::current();
    return _eventSystem.get();
}

}  // namespace client
