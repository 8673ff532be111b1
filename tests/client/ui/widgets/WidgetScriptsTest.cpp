/*
 * Tests the text and bar widgets, and textures, through the Lua interface that scripts use. The
 * fixture opens the host's types to a Lua state; each test puts components on the scene's text
 * object, passes the object in as a global and runs one script. Results that C++ checks afterwards
 * are left in script globals, while helpers in the script are local.
 */
#include "app/Modules.h"
#include "client/ui/widgets/OrvRichText.h"
#include "client/ui/widgets/UIProgress.h"
#include "client/ui/widgets/UIScrollText.h"
#include "client/ui/widgets/UIText.h"
#include "engine/assets/Texture2D.h"
#include "engine/lua/Lua.h"
#include "engine/reflect/Module.h"
#include "engine/ui/Image.h"
#include "tests/client/ui/widgets/TextWidgetScene.h"

namespace client::testing {
namespace {

// The widgets as scripts see them.
class WidgetScriptsTest : public TextWidgetScene {
  protected:
    WidgetScriptsTest() {
        // The host modules are installed first so that OpenScripts can open their types to the
        // state.
        app::InstallHostModules();
        engine::reflect::OpenScripts(vm);
    }
    engine::lua::LuaState vm;
};

TEST_F(WidgetScriptsTest, ScriptsDriveTextsRichTextAndBars) {
    textObject->AddComponent<OrvRichText>();
    auto* bar = textObject->AddComponent<engine::Image>();
    // The bar fills through this image, so the script reads the result from the image's
    // fillAmount.
    textObject->AddComponent<UIProgress>()->progress = bar;
    vm.Globals().Set("label", engine::Ref<engine::Object>(textObject));
    // The two SetValue calls cover both ends: 1.7 is held to 1, and a string that is no number
    // gives 0.
    vm.DoString(R"(
        local text = label:GetComponent(UIText)
        text:SetBase("hello")
        text.fontSize = 30
        shown = text.text .. " " .. text.fontSize .. " " .. tostring(text.isGray)
        local rich = label:GetComponent(OrvRichText)
        rich.text = "<u>ab</u>"
        rich.fontSize = 20
        clicked = ""
        rich.onLinkClick = function(a) clicked = a end
        local bar = label:GetComponent(UIProgress)
        bar:SetValue(1.7)
        full = label:GetComponent(Image).fillAmount
        bar:SetValue("lots")
        empty = label:GetComponent(Image).fillAmount
        log = OrvRichText.GetLog()
        punct = OrvRichText.IsPunctuation("。")
    )",
                "widgets");
    EXPECT_EQ(vm.GetValue("shown").As<std::string>(), "hello 30 false");
    auto* rich = textObject->GetComponent<OrvRichText>();
    EXPECT_EQ(rich->text, "<u>ab</u>");
    EXPECT_EQ(rich->fontSize, 20);
    // Asserted before the call below, which runs the Lua function from C++ and leaves its argument
    // in the global clicked.
    ASSERT_TRUE(rich->onLinkClick);
    rich->onLinkClick("help");
    EXPECT_EQ(vm.GetValue("clicked").As<std::string>(), "help");
    EXPECT_EQ(vm.GetValue("full").As<double>(), 1);
    EXPECT_EQ(vm.GetValue("empty").As<double>(), 0);
    EXPECT_EQ(vm.GetValue("log").As<std::string>(),
              "为了避免不必要的性能消耗，富文本的log被屏蔽了=、=");
    EXPECT_TRUE(vm.GetValue("punct").As<bool>());
}

TEST_F(WidgetScriptsTest, ScriptsDrawIntoTexturesAndEveryNonNumberEmptiesABar) {
    engine::Texture2D wave("wave", 2, 2);
    // Starts all blue, so a pixel that turns red or stays blue shows which of the script's writes
    // took effect.
    wave.SetPixels(std::vector<engine::Color32>(4, engine::Color32(0, 0, 255)));
    const auto version = wave.pixelsVersion();
    auto* bar = textObject->AddComponent<engine::Image>();
    textObject->AddComponent<UIProgress>()->progress = bar;
    textObject->AddComponent<UIScrollText>();
    vm.Globals().Set("wave", engine::Ref<engine::Object>(&wave));
    vm.Globals().Set("label", engine::Ref<engine::Object>(textObject));
    // The bar is set to 1 before each odd value, so a 0 cannot be left over from the value before.
    // Nil is tried outside the loop because ipairs stops at the first nil. The string "0.5" also
    // counts as no number, although Lua could convert it.
    vm.DoString(R"(
        size = wave.width * 10 + wave.height
        wave:SetPixel(1, 0, Color.New(1, 0, 0, 1))
        red = wave:GetPixel(1, 0).r
        wrongSize = wave:SetPixels({Color.red})
        wave:Apply()
        local bar = label:GetComponent(UIProgress)
        empties = {}
        for _, v in ipairs({false, true, {}, "0.5"}) do
            bar:SetValue(1)
            bar:SetValue(v)
            empties[#empties + 1] = label:GetComponent(Image).fillAmount
        end
        bar:SetValue(1)
        bar:SetValue(nil)
        empties[#empties + 1] = label:GetComponent(Image).fillAmount
        label:GetComponent(UIScrollText):SetText("news", {"a", "b"})
    )",
                "pixels");
    EXPECT_EQ(vm.GetValue("size").As<int>(), 22);
    EXPECT_EQ(vm.GetValue("red").As<double>(), 1);
    // One colour for four pixels is refused with false, and the untouched blue pixel checked below
    // shows that nothing was written.
    EXPECT_FALSE(vm.GetValue("wrongSize").As<bool>());
    EXPECT_EQ(wave.GetPixel(1, 0), engine::Color32(255, 0, 0));
    EXPECT_EQ(wave.GetPixel(0, 0), engine::Color32(0, 0, 255));
    EXPECT_GT(wave.pixelsVersion(), version);
    EXPECT_EQ(vm.GetValue("empties").As<std::vector<double>>(),
              (std::vector<double>{0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace client::testing
