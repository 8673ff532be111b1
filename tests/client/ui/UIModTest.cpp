/*
 * Drives the module classes directly, without a UIManager, and checks which Lua functions they
 * call and when. Make creates a module on an inactive object, lets the test set fields, then
 * activates it; the test next runs frames or calls OnOpen, OnClose and OnEvent itself. The scripts
 * append a line per call to a Lua list, and Calls() returns that list and empties it, so each
 * expectation covers only what happened since the previous look. A plain UIMod reports opening and
 * closing from its enabled state, while a UISystem follows explicit open and close calls.
 */
#include "client/ui/UIMod.h"

#include "client/ui/UIEVENT.h"
#include "client/ui/UIModRed.h"
#include "client/ui/UISystem.h"
#include "tests/client/ui/UIFixture.h"

namespace client::testing {
namespace {

// A screen class of the content's own: not exactly a UISystem.
class ShopScreen : public UISystem {};

// Modules on plain objects; "Shop" has every per-name function.
class UIModTest : public UIFixture {
  protected:
    // Each function records its own name and the object's name, for example "Shop.OnInit
    // Shop(Clone)". Modules whose uiName is not Shop do not reach these functions.
    UIModTest() {
        vm.DoString(R"(
            Shop = {}
            for _, name in ipairs({'OnInit', 'OnOpen', 'OnClose', 'OnDestroy'}) do
                Shop[name] = function(object) record('Shop.' .. name, object) end
            end
        )",
                    "shop");
    }

    // T on a new object of that name; configure runs before the component is created.
    template <class T>
    T* Make(const std::string& objectName, const std::function<void(T&)>& configure = {}) {
        engine::SceneObject* object = engine::SceneObject::Create(objectName);
        // Inactive while the component is added, so its start-up callbacks wait for
        // SetActive(true). Without this, OnInit would run before configure had set uiName,
        // listenList or the other fields.
        object->SetActive(false);
        T* mod = object->AddComponent<T>();
        if (configure) configure(*mod);
        object->SetActive(true);
        return mod;
    }
};

TEST_F(UIModTest, PlainModuleReportsChangesOnlyAfterItsFirstFrame) {
    UIMod* mod = Make<UIMod>("Shop(Clone) ");
    // The module name is the object name without the "(Clone)" suffix and the trailing space. The
    // object keeps its full name, which is why the recorded calls still end in a space.
    EXPECT_EQ(mod->uiName, "Shop");
    EXPECT_EQ(Calls(), std::vector<std::string>{"Shop.OnInit Shop(Clone) "});

    // Before the first frame, toggling is silent and leaves isFirst() true; the opening is
    // reported once, by that frame.
    mod->SetEnabled(false);
    mod->SetEnabled(true);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(mod->isFirst());

    player.Frame();
    EXPECT_FALSE(mod->isFirst());
    mod->sceneObject()->SetActive(false);
    mod->sceneObject()->SetActive(true);
    mod->SetEnabled(false);
    // Four reports in order: the first frame opens, deactivating the object closes, reactivating
    // it opens again, and disabling the component closes.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"Shop.OnOpen Shop(Clone) ", "Shop.OnClose Shop(Clone) ",
                                        "Shop.OnOpen Shop(Clone) ", "Shop.OnClose Shop(Clone) "}));

    // Enabled again so that destruction has an open module to close. Its OnOpen is discarded,
    // leaving OnClose followed by OnDestroy.
    mod->SetEnabled(true);
    Calls();
    EXPECT_TRUE(engine::Object::DestroyImmediate(mod->sceneObject()));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Shop.OnClose Shop(Clone) ",
                                                 "Shop.OnDestroy Shop(Clone) "}));
}

TEST_F(UIModTest, DisabledBeforeItsFirstFrameReportsNothingUntilItRuns) {
    UIMod* mod = Make<UIMod>("Shop");
    Calls();
    mod->SetEnabled(false);
    // A frame that passes while the module is disabled does not count as its first. Enabling it
    // later is silent too, and the report comes with the next frame.
    player.Frame();
    EXPECT_TRUE(Calls().empty());
    mod->SetEnabled(true);
    EXPECT_TRUE(Calls().empty());
    player.Frame();
    EXPECT_EQ(Calls(), std::vector<std::string>{"Shop.OnOpen Shop"});
}

TEST_F(UIModTest, ScreenOpenStates) {
    UISystem* screen = Make<UISystem>("Bag");
    // With nothing configured, the blur parent is the screen's own node.
    EXPECT_EQ(screen->blurParent.get(), screen->node());
    EXPECT_EQ(screen->openState(), UISystem::kClosed);

    // Opened twice before its first frame: one report, at that frame.
    screen->OnOpen();
    screen->OnOpen();
    EXPECT_EQ(screen->openState(), UISystem::kOpening);
    EXPECT_TRUE(Calls().empty());
    player.Frame();
    EXPECT_EQ(screen->openState(), UISystem::kOpen);
    EXPECT_EQ(Calls(), std::vector<std::string>{"OnOpen Bag"});

    // Enabling and disabling belong to the manager; hiding and showing keep the state.
    screen->SetEnabled(false);
    // Neither of these two calls shows up in the list below: unlike a plain UIMod, a UISystem does
    // not report changes of its enabled state.
    screen->SetEnabled(true);
    screen->OnHide();
    screen->OnShow();
    EXPECT_EQ(screen->openState(), UISystem::kOpen);
    // The second call of each pair changes nothing and is not reported. After the first frame an
    // open is reported at once, so no frame is needed before the check.
    screen->OnClose();
    screen->OnClose();
    screen->OnOpen();
    screen->OnOpen();
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"OnHide Bag", "OnShow Bag", "OnClose Bag", "OnOpen Bag"}));

    // Closed while still opening: closed without ever having opened.
    UISystem* late = Make<UISystem>("Late");
    late->OnOpen();
    // The close is reported although no OnOpen was. It also cancels the pending open, so the frame
    // that follows adds no call.
    late->OnClose();
    EXPECT_EQ(late->openState(), UISystem::kClosed);
    player.Frame();
    EXPECT_EQ(Calls(), std::vector<std::string>{"OnClose Late"});
}

TEST_F(UIModTest, OnlyAnExactScreenSkipsThePerNameFunctions) {
    // An exact UISystem still gets its per-name OnInit but no per-name OnOpen. The derived
    // ShopScreen on an object of the same name gets both.
    Make<UISystem>("Shop");
    player.Frame();
    EXPECT_EQ(Calls(), std::vector<std::string>{"Shop.OnInit Shop"});
    Make<ShopScreen>("Shop");
    player.Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Shop.OnInit Shop", "Shop.OnOpen Shop"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UIModTest, EventsReachTheScriptsOnlyWhileEnabledForThem) {
    // A name set beforehand is kept and not derived from the object. The scripts have no table
    // called Store, so the list below holds events and no per-name calls.
    UIMod* mod = Make<UIMod>("Shop(Clone)", [](UIMod& m) { m.uiName = "Store"; });
    EXPECT_EQ(mod->uiName, "Store");
    mod->OnEvent(UIEVENT::UIBUTTON_CLICK, 7, 0);
    mod->OnEvent(UIEVENT::UIINPUT_SUBMIT, 3, "hello");
    mod->OnEvent(UIEVENT::UITYPEWRITER_FINNISH, 0, {});
    mod->OnEvent(UIEVENT::UITOGGLE_ONVALUECHANGE, 2, true);
    // Each line reads code, control id, value, object name: a click on control 7 with value 0
    // arrives as "10 7 0". An empty value arrives as nil.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{
                  "OnEvent Store 10 7 0 Shop(Clone)", "OnEvent Store 61 3 hello Shop(Clone)",
                  "OnEvent Store 101 0 nil Shop(Clone)", "OnEvent Store 21 2 true Shop(Clone)"}));

    UIMod* quiet = Make<UIMod>("Shop", [](UIMod& m) { m.enableUIEvent = false; });
    quiet->OnEvent(UIEVENT::UIBUTTON_CLICK, 1, 0);
    // The event of the quiet module leaves no trace, but its OnInit and OnOpen do: enableUIEvent
    // stops events, not the life-cycle calls.
    player.Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Shop.OnInit Shop", "Shop.OnOpen Shop"}));
}

TEST_F(UIModTest, ArraysArriveAsNativeArraysAndScriptValuesAsThemselves) {
    // Length and indexing from 0 belong to a native array. A Lua table would start at 1 and have
    // no Length field.
    vm.DoString(R"(
        function UIMain.OnEvent(uiName, id, control, value)
            record(id, value.Length, value[0], value[1])
        end
    )",
                "arrays");
    UIMod* mod = Make<UIMod>("Shop");
    Calls();
    mod->OnEvent(UIEVENT::WRAPCONTENT_ONITEMUPDATE, 1, UIEventValue::Array{4, mod->sceneObject()});
    // An empty element still takes up its slot, so the length stays 2 and the second value reads
    // as nil.
    mod->OnEvent(UIEVENT::UIEVENT_UIWRAPVARCONTENT_ADD, 1, UIEventValue::Array{-1, {}});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"53 2 4 Shop", "55 2 -1 nil"}));

    // A value a script raised itself goes back as the same Lua value.
    vm.DoString(R"(
        probe = {key = 'k'}
        function UIMain.OnEvent(uiName, id, c, value) record(id, value == probe) end
    )",
                "probe");
    // A new module, created after OnEvent was redefined, so that the event goes through the new
    // function. Tables compare by identity in Lua, so a copied value would record false.
    UIMod* later = Make<UIMod>("Shop");
    Calls();
    later->OnEvent(1000, 0, UIEventValue(vm.GetValue("probe")));
    EXPECT_EQ(Calls(), std::vector<std::string>{"1000 true"});
}

TEST_F(UIModTest, InputIsRefusedWithTwoFingersDownUnlessMultiTouch) {
    UIMod* single = Make<UIMod>("Shop");
    UIMod* multi = Make<UIMod>("Shop", [](UIMod& m) { m.multiTouchEnabled = true; });
    engine::Input::QueueTouchBegin(0, {10, 10});
    player.Frame();
    EXPECT_TRUE(single->InputValid());
    // The first finger is never lifted, so after this frame two touches are down, and only the
    // module with multiTouchEnabled still accepts input.
    engine::Input::QueueTouchBegin(1, {20, 20});
    player.Frame();
    EXPECT_EQ(engine::Input::touchCount(), 2);
    EXPECT_FALSE(single->InputValid());
    EXPECT_TRUE(multi->InputValid());
}

TEST_F(UIModTest, ScriptFailuresAreLoggedAndTheModuleGoesOn) {
    vm.DoString("function UIMain.OnOpen() error('broken open') end", "broken");
    UISystem* screen = Make<UISystem>("Shop");
    screen->OnOpen();
    player.Frame();
    // The state advances even though the script raised an error. The message is searched for its
    // text because the logged line may hold more than the words passed to error().
    EXPECT_EQ(screen->openState(), UISystem::kOpen);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("broken open"), std::string::npos);
}

TEST_F(UIModTest, SharedScreenFunctionsAreResolvedAgainAfterClear) {
    UISystem* first = Make<UISystem>("A");
    vm.DoString("function UIMain.OnShow(name) record('new OnShow', name) end", "redefine");
    // Still the old function: the shared UIMain functions are looked up once and reused by later
    // screens, so B misses the new definition too. Clear() drops them, and C looks them up afresh.
    first->OnShow();
    Make<UISystem>("B")->OnShow();
    UISystem::Clear();
    Make<UISystem>("C")->OnShow();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"OnShow A", "OnShow B", "new OnShow C"}));
}

TEST_F(UIModTest, MissingFunctionsAreLoggedOnceWhenLookedUpAndNeverCalled) {
    vm.DoString("UIMain = nil", "none");
    // Needed after removing UIMain, or functions already looked up could still be used and nothing
    // would be reported missing.
    UISystem::Clear();
    UISystem* screen = Make<UISystem>("Bag");
    screen->OnOpen();
    screen->OnEvent(UIEVENT::UIBUTTON_CLICK, 1, 0);
    player.Frame();
    // One message per function, in the order of lookup. The open, the event and the frame above
    // add no further errors, and the screen still reaches kOpen.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Lua function UIMain.OnEvent not exists",
                            "Lua function Bag.OnInit not exists",
                            "Lua function UIMain.OnHide not exists",
                            "Lua function UIMain.OnShow not exists",
                            "Lua function UIMain.OnOpen not exists",
                            "Lua function UIMain.OnClose not exists",
                        }));
    EXPECT_EQ(screen->openState(), UISystem::kOpen);
}

TEST_F(UIModTest, RedDotModuleResolvesItsCheckFunctionsFirst) {
    // Red.Check must exist before Make, because activating the module is what turns the name in
    // listenList into a callable function.
    vm.DoString("Red = {Check = function() return true end}", "red");
    UIModRed* red = Make<UIModRed>("Shop", [](UIModRed& m) {
        m.listenList = {{RefreshType::REFRESH_OPEN, 1, "Red.Check", {}},
                        {RefreshType::REFRESH_AUTO, 2, "", {}}};
    });
    EXPECT_TRUE(red->listenList[0].checkFunc);
    EXPECT_TRUE(red->listenList[0].checkFunc.Call<bool>());
    // The REFRESH_AUTO entry ends up without a function, so code using the list has to test
    // checkFunc before calling it.
    EXPECT_FALSE(red->listenList[1].checkFunc);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Shop.OnInit Shop"});
}

}  // namespace
}  // namespace client::testing
