#pragma once

#include <string>
#include <vector>

#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "client/ui/widgets/UIScrollView.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/events/EventSystem.h"
#include "tests/client/ui/UIFixture.h"

namespace client::testing {

// Events recorded as "<code> <value>", arrays element by element from
// index 0 (objects by name), without the position changes (52). With
// counting set to a code, only that code is counted (updates, last index).
inline constexpr const char* kListRecorder = R"(
updates = 0
function UIMain.OnEvent(uiName, id, control, value)
    if counting then
        if id == counting then updates = updates + 1 last = value[0] end
        return
    end
    if id == 52 and not record52 then return end
    local ok, n = pcall(function() return value.Length end)
    if ok and type(n) == 'number' then
        local parts = {id}
        for i = 0, n - 1 do
            local v = value[i]
            parts[#parts + 1] = type(v) == 'userdata' and tostring(v.name) or tostring(v)
        end
        record(unpack(parts))
    else
        record(id, tostring(value))
    end
end
)";

// A 1600 x 900 screen whose overlay canvas works in pixels with its origin
// at the centre, a module "Shop" on it, an event system, a fixed frame time
// of 1/64 s, and a scroll view "View" (viewport = its own rectangle).
class ListsFixture : public UIFixture {
  protected:
    static constexpr engine::Vector2 kCentre{800, 450};
    static constexpr double kFrame = 1.0 / 64;

    ListsFixture() {
        engine::Screen::SetResolution(1600, 900);
        engine::Screen::ApplyPendingChanges();
        player.SetSimulatedFrameTime(kFrame);
        vm.DoString(kListRecorder, "lists");
        canvas = engine::SceneObject::Create("canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject::Create("events")->AddComponent<engine::EventSystem>();
        shop = engine::SceneObject::CreateWithNode<engine::RectNode>("Shop", canvas);
        shop->nodeAs<engine::RectNode>()->SetSizeDelta({1600, 900});
        mod = shop->AddComponent<UIMod>();
    }

    static engine::RectNode* Rect(const std::string& name, engine::SceneObject* parent,
                                  engine::Vector2 size) {
        engine::SceneObject* o =
            engine::SceneObject::CreateWithNode<engine::RectNode>(name, parent);
        auto* r = o->nodeAs<engine::RectNode>();
        r->SetSizeDelta(size);
        return r;
    }
    static void AnchorTopLeft(engine::RectNode* r) {
        r->SetAnchorMin({0, 1});
        r->SetAnchorMax({0, 1});
        r->SetPivot({0, 1});
    }

    // View of the given size at the canvas centre with content "Content"
    // hanging from its top-left corner; T is the scroll view's class.
    template <class T = UIScrollView>
    T* MakeView(engine::Vector2 viewSize, engine::Vector2 contentSize, bool horizontal) {
        engine::RectNode* view = Rect("View", shop, viewSize);
        view->sceneObject()->AddComponent<engine::Image>();
        content = Rect("Content", view->sceneObject(), contentSize);
        AnchorTopLeft(content);
        T* scroll = view->sceneObject()->AddComponent<T>();
        scroll->SetContent(content);
        scroll->SetHorizontal(horizontal);
        scroll->SetVertical(!horizontal);
        scroll->uiMod = mod;
        scroll->controlID = 3;
        return scroll;
    }

    // An inactive template outside the content.
    engine::RectNode* Template(const std::string& name, engine::Vector2 size) {
        engine::RectNode* r = Rect(name, shop, size);
        AnchorTopLeft(r);
        r->sceneObject()->SetActive(false);
        return r;
    }

    // Finger 0 at canvas points, one frame per step.
    void Down(engine::Vector2 p) {
        engine::Input::QueueTouchBegin(0, p + kCentre);
        player.Frame();
    }
    void Move(engine::Vector2 p) {
        engine::Input::QueueTouchMove(0, p + kCentre);
        player.Frame();
    }
    void Up(engine::Vector2 p) {
        engine::Input::QueueTouchEnd(0, p + kCentre);
        player.Frame();
    }

    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* shop = nullptr;
    engine::RectNode* content = nullptr;
    UIMod* mod = nullptr;
};

}  // namespace client::testing
