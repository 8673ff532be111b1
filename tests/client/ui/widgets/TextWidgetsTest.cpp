/*
 * Runs the text widgets (timers, countdown, typewriter, plain text and fill label) in a live
 * canvas scene and checks what they show and which events they send. A widget is added under the
 * canvas, configured, then stepped with player.Frame() or RunFrames(). One frame lasts 1/64 s, so
 * times are checked by counting frames, except where a fixed engine clock supplies the time.
 * Events end up in the RecordingMod on the canvas, log errors in the console capture.
 * Configuration comes before the first frame, because that frame already acts on fields such as
 * fontIndex.
 */
#include <cmath>

#include "client/resources/Localization.h"
#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "client/ui/widgets/UIFillMoveText.h"
#include "client/ui/widgets/UIStampTimer.h"
#include "client/ui/widgets/UITimeCountDown.h"
#include "client/ui/widgets/UITimer.h"
#include "client/ui/widgets/UITypeWriter.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/BuiltinFont.h"
#include "tests/client/ui/widgets/TextWidgetScene.h"

namespace client::testing {
namespace {

// Records the events widgets send instead of calling the scripts.
class RecordingMod : public UIMod {
  public:
    std::vector<std::pair<int, int>> events;  // event, control
    void OnEvent(int eventID, int controlID, const UIEventValue&) override {
        // The event's value is dropped, so tests can compare only which event came from which
        // control, and in what order.
        events.emplace_back(eventID, controlID);
    }
};

class TextWidgetsTest : public TextWidgetScene {
  protected:
    // The mod goes on the canvas object before any widget exists, so each widget made by Add sits
    // below it.
    TextWidgetsTest() { mod = canvas->sceneObject()->AddComponent<RecordingMod>(); }
    // The clock is static state. Without the reset, a time fixed by one test would still hold in
    // the tests that run after it.
    ~TextWidgetsTest() override { engine::Clock::Reset(); }

    template <class T>
    T* Add(const std::string& name) {
        engine::SceneObject* o = MakeRect(name, canvas->sceneObject(), {400, 100})->sceneObject();
        return o->AddComponent<T>();
    }

    engine::ConsoleCapture console;
    RecordingMod* mod = nullptr;
};

TEST_F(TextWidgetsTest, TimerCountsInPhysicsStepsAndReportsItsEnd) {
    auto* timer = Add<UITimer>("timer");
    // A label left with its default fontIndex looks for a font on its first frame and logs an
    // error in this scene. Clearing it keeps the widget on the font it has.
    timer->fontIndex.clear();
    timer->controlID = 4;
    player.Frame();
    // 3723000 ms is 1 h, 2 min and 3 s. The text is checked before any frame runs, so SetTimer
    // itself must write it. The third argument makes the timer count up here; passed as false
    // below, it counts down.
    timer->SetTimer(3723000, -1, true, std::nullopt);
    EXPECT_EQ(timer->text(), "01:02:03");
    player.RunFrames(64);
    EXPECT_EQ(timer->text(), "01:02:04");
    EXPECT_TRUE(timer->isOn);

    timer->SetTimer(3723000, 5000, false, std::nullopt);
    // A step is 15.625 ms, so 319 steps make 4984.375 ms, just short of the 5000 ms limit. The
    // timer must still be on and silent.
    player.RunFrames(319);
    EXPECT_TRUE(timer->isOn);
    EXPECT_TRUE(mod->events.empty());
    player.Frame();  // step 320: 5000 ms
    EXPECT_FALSE(timer->isOn);
    EXPECT_EQ(mod->events, (std::vector<std::pair<int, int>>{{UIEVENT::UITIMER_TIMERUNOUT, 4}}));
    // Counted down by the full 5 s: 3723 - 5 = 3718 s, which is 01:01:58.
    EXPECT_EQ(timer->text(), "01:01:58");
    // Frames after the end must not send the event a second time.
    player.RunFrames(10);
    EXPECT_EQ(mod->events.size(), 1u);
}

TEST_F(TextWidgetsTest, StampTimerPastItsEndStopsOnItsFirstFrame) {
    // The fixed clock is in milliseconds while GetTimeStamp returns whole seconds, hence the
    // factor of 1000 between the two numbers.
    engine::Clock::SetFixed(1'700'000'000'000);
    auto* timer = Add<UIStampTimer>("stamp");
    const auto now = UIStampTimer::GetTimeStamp();
    EXPECT_EQ(now, 1'700'000'000);
    // The local clock is aligned to the start, so an end in the past is a
    // span that is over: nothing left of it.
    timer->SetTimer(int(now - 10), 0, false, "", "");
    player.Frame();
    EXPECT_EQ(timer->text(), "00:00:00");
    // controlID was never set here, so the event carries 0. It comes on the first frame, since
    // there is no time left to run down.
    EXPECT_EQ(mod->events, (std::vector<std::pair<int, int>>{{UIEVENT::UITIMER_TIMERUNOUT, 0}}));

    // Counting down an hour and a bit: the offset aligns the local clock to the start.
    timer->SetTimer(int(now + 3725), 3725, false, "", "");
    player.Frame();
    EXPECT_EQ(timer->text(), "01:02:05");
    // This timer follows the clock and not the number of frames: one frame after a jump of 2000 ms
    // shows two seconds less.
    engine::Clock::Advance(2000);
    player.Frame();
    EXPECT_EQ(timer->text(), "01:02:03");
    EXPECT_FLOAT_EQ(timer->GetCurrTime(), 3723);
}

TEST_F(TextWidgetsTest, CountDownShowsWholeSecondsAndCallsOnce) {
    auto* label = Add<UIText>("count");
    label->fontIndex.clear();
    auto* count = label->sceneObject()->AddComponent<UITimeCountDown>();
    player.Frame();
    int calls = 0;
    // The callback captures a local by reference, so the countdown must not outlive this test body
    // while it still runs.
    count->SetTimer(2.5f, [&calls] { ++calls; });
    // Seeded with the text right after SetTimer, which must already read "2": 2.5 s is shown
    // rounded down.
    std::vector<std::string> shown{label->text()};
    // Four seconds of frames for a 2.5 s countdown leave 1.5 s in which a second callback or a
    // further text would show up. Only changes of text are kept, so each value is listed once.
    for (int i = 0; i < 64 * 4; ++i) {
        player.Frame();
        if (label->text() != shown.back()) shown.push_back(label->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_EQ(calls, 1);
}

TEST_F(TextWidgetsTest, TypeWriterRevealsGlyphsSkippingBlanks) {
    auto* label = Add<UIText>("typed");
    label->fontIndex.clear();
    label->SetBase("a b");
    auto* writer = label->sceneObject()->AddComponent<UITypeWriter>();
    writer->controlID = 9;
    writer->charsPerSecond = 8;
    player.Frame();
    // Not played: every listed vertex is transparent.
    ASSERT_EQ(writer->visibleVertices(), (std::vector<int>{0, 1, 2, 3, 8, 9, 10, 11}));
    for (int v : writer->visibleVertices())
        EXPECT_EQ(label->mesh().GetVertex(size_t(v)).color.a, 0);

    std::vector<int> revealed;
    writer->onText = [&revealed](int n) { revealed.push_back(n); };
    writer->Play();
    // At 8 characters a second a glyph takes 8 frames. Nine frames are past the first glyph at 8
    // and well before the second at 16.
    player.RunFrames(9);  // 1/8 s and a bit: the first glyph
    EXPECT_EQ(revealed, (std::vector<int>{1}));
    EXPECT_EQ(label->mesh().GetVertex(0).color.a, 255);
    EXPECT_EQ(label->mesh().GetVertex(8).color.a, 0);
    // Finish skips the remaining wait. The colours are checked after one more frame, when the mesh
    // carries the change.
    writer->Finish();
    player.Frame();
    for (int v : writer->visibleVertices())
        EXPECT_EQ(label->mesh().GetVertex(size_t(v)).color.a, 255);
    EXPECT_EQ(mod->events, (std::vector<std::pair<int, int>>{{UIEVENT::UITYPEWRITER_FINNISH, 9}}));
    EXPECT_FALSE(writer->active());
}

TEST_F(TextWidgetsTest, TypeWriterRebuildsAtMostOncePerFrame) {
    auto* label = Add<UIText>("long");
    label->fontIndex.clear();
    label->SetBase(std::string(2000, 'x'));
    auto* writer = label->sceneObject()->AddComponent<UITypeWriter>();
    // 6400 a second is 100 glyphs a frame, so 2000 glyphs need about 20 frames and the limit of 30
    // leaves room to finish. Rebuilding per glyph would break the bound on the first frame.
    writer->charsPerSecond = 6400;  // many glyphs a frame
    player.Frame();
    writer->Play();
    int rebuilds = 0;
    auto sub = label->OnMeshRebuilt([&rebuilds] { ++rebuilds; });
    for (int frame = 1; frame <= 30 && writer->active(); ++frame) {
        player.Frame();
        // The count is a running total, so by frame n there may be n rebuilds at the most.
        EXPECT_LE(rebuilds, frame);
    }
    EXPECT_FALSE(writer->active());
}

TEST_F(TextWidgetsTest, TextMeshIsTheLayoutSnappedToPixelsWithoutTheEndQuad) {
    engine::Screen::SetResolution(1920, 1080);
    engine::Screen::ApplyPendingChanges();
    canvas->Fit();
    ASSERT_FLOAT_EQ(canvas->scaleFactor(), 1.2f);
    text->rectNode()->SetSizeDelta({401, 100});  // the left edge at -200.5: 240.6 pixels
    text->SetFont(nullptr);
    text->SetBase("ab c");
    text->Rebuild();
    EXPECT_EQ(text->mesh().vertices().size(), 20u);  // no font: the platform text's mesh
    text->SetFont(engine::BuiltinFont::Default());
    text->Rebuild();
    const auto& layout = text->cachedTextGenerator().vertices();
    const auto& mesh = text->mesh().vertices();
    // Four characters, the blank included, plus the end quad make 5 quads of 4 vertices. The mesh
    // drops the last quad and keeps 16.
    ASSERT_EQ(layout.size(), 20u);
    ASSERT_EQ(mesh.size(), 16u);
    const float ppu = 1.2f;
    const engine::Vector3 first = layout[0].position;
    // The whole text moves by the one offset that puts its first vertex on a pixel. For x =
    // -200.5: -240.6 pixels round to -241, which is -200.83 units, an offset of about -0.33.
    const engine::Vector3 offset{std::round(first.x * ppu) / ppu - first.x,
                                 std::round(first.y * ppu) / ppu - first.y, 0};
    // Guards the test itself: with a zero offset the loop below would pass even without any
    // snapping.
    EXPECT_NE(offset, engine::Vector3(0, 0, 0));
    for (size_t i = 0; i < mesh.size(); ++i) {
        EXPECT_NEAR(mesh[i].position.x, layout[i].position.x + offset.x, 1e-4);
        EXPECT_NEAR(mesh[i].position.y, layout[i].position.y + offset.y, 1e-4);
    }
    text->SetBase("a");
    text->Rebuild();
    EXPECT_EQ(text->mesh().currentVertCount(), 4u);
    text->SetBase("");
    text->Rebuild();
    EXPECT_EQ(text->mesh().currentVertCount(), 0u);
}

TEST_F(TextWidgetsTest, TextBlanksDoNotBreakAndBestFitHasAFloor) {
    auto* label = Add<UIText>("fit");
    label->fontIndex.clear();
    label->SetBase("a b c");
    // Blanks become no-break spaces, so a line cannot wrap at them.
    EXPECT_EQ(label->text(), "a\u00A0b\u00A0c");

    Localization::autoBestFit = true;
    label->SetFontSize(8);
    label->AutoBestFit();
    EXPECT_TRUE(label->resizeTextForBestFit());
    // Both labels fit a minimum of the font size less 10, held at 2 or above: 30 gives 20, while 8
    // would give -2 and gets 2.
    EXPECT_EQ(label->resizeTextMinSize(), 2);
    EXPECT_EQ(label->resizeTextMaxSize(), 8);
    auto* other = Add<UIText>("fit2");
    other->SetFontSize(30);
    other->AutoBestFit();
    EXPECT_EQ(other->resizeTextMinSize(), 20);
    // autoBestFit is static, so it is put back for the tests that follow.
    Localization::autoBestFit = false;
}

TEST_F(TextWidgetsTest, TextErrorsAreLoggedWithTheirTexts) {
    auto* label = Add<UIText>("err");
    label->SetText("");
    label->SetText("no_such_id");
    const auto templateFont = engine::BuiltinFont::Default();
    label->SetFont(templateFont);
    player.Frame();  // fontIndex "1" and no handle above
    EXPECT_EQ(label->font(), templateFont);
    label->SetIsGray(true);
    // The first call failed and left the label not gray, so the second is a new attempt and logs
    // again.
    label->SetIsGray(true);
    EXPECT_FALSE(label->isGray());
    const auto errors = console.texts(engine::LogLevel::Error);
    const std::string missing = "<UIText> 缺少资源管理器ResModuleUtility, 名称：err";
    // In call order: the empty id, the unknown id, then the same missing-manager error from the
    // frame's font lookup and from each of the two SetIsGray calls.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "<UIText> textID为空，请检查数据表！",
                          "<UIText> 文本错误！",
                          missing,
                          missing,
                          missing,
                      }));
}

TEST_F(TextWidgetsTest, FillMoveTextFollowsTheFill) {
    auto* image = Add<engine::Image>("bar");
    auto* label = Add<UIText>("value");
    auto* move = image->sceneObject()->AddComponent<UIFillMoveText>();
    move->minOffset = 0.1f;
    move->maxOffset = 0.1f;
    move->minFloat = 0;
    move->maxFloat = 100;
    move->moveText = label;
    // The fill is mapped from the span 0.1 to 0.9 onto 0 to 100: (0.5 - 0.1) / 0.8 is one half, so
    // 50. 0.95 and 0.05 fall outside the span and clamp to its ends.
    for (auto [fill, shown] : {std::pair{0.5f, "50"}, {0.95f, "100"}, {0.05f, "0"}}) {
        image->SetFillAmount(fill);
        player.Frame();
        EXPECT_EQ(label->text(), shown) << fill;
    }
    // Offsets that leave no span show the minimum at every fill.
    move->minFloat = 7;
    // The span is 1 - low - high: 0 for the first pair, -0.2 for the other two. Dividing by it
    // would give infinite or reversed values.
    for (auto [low, high] : {std::pair{0.5f, 0.5f}, {0.6f, 0.6f}, {0.3f, 0.9f}}) {
        move->minOffset = low;
        move->maxOffset = high;
        for (float fill : {0.f, 0.2f, 0.5f, 0.8f, 1.f})
            EXPECT_EQ(move->ValueFor(fill), 7) << low << " " << high << " " << fill;
    }
}

}  // namespace
}  // namespace client::testing
