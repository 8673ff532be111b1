/*
 * Pushes made-up SDL events into the queue and checks what comes out at the far end: button
 * clicks, key states, typed text, a refitted canvas or a quit request. In the fixture tests
 * app::PumpWindowEvents moves the events on and the player's frame then acts on them. Application,
 * Input and Screen hold static state, so it is reset around the tests. The last two tests need no
 * fixture: one checks the rounding of window sizes, the other compares a windowed run of the real
 * client with a headless one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/WindowEvents.h"
#include "engine/assets/PngDecoder.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/SdlWindowContext.h"
#include "engine/render/gl/WindowRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiCanvasDrawer.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "tests/support/ClientProcess.h"

// These need an X display: ctest runs them under xvfb-run (tests/host.cmake).
namespace {

namespace fs = std::filesystem;
using namespace engine;

// The render system is declared after the player it is built on, so it is destroyed first. The
// window and canvas pointers own nothing: the renderer that comes with the window moves into the
// render system, and the canvas belongs to its scene object.
class WindowTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    Player player;
    std::unique_ptr<RenderSystem> rendering;
    SdlWindowContext* window = nullptr;
    Canvas* canvas = nullptr;

    // The screen size is applied before the window is made, so both start at 320 by 180. Without a
    // display the test is skipped, but TearDown still runs, so it must not rely on the window or
    // canvas.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
        Application::Reset();
        Input::Reset();
        Screen::SetResolution(kWidth, kHeight);
        Screen::ApplyPendingChanges();
        std::string error;
        auto renderer = MakeWindowRenderer(kWidth, kHeight, "WindowTest", window, error);
        ASSERT_TRUE(renderer) << error;
        // At scale 1 a window pixel is a screen pixel, which lets the tests push screen
        // coordinates unchanged.
        ASSERT_EQ(window->scale(), 1.0f);  // the Xvfb screen is larger
        rendering = std::make_unique<RenderSystem>(player, std::move(renderer));
        rendering->SetContentDrawer(std::make_unique<UiCanvasDrawer>());
        canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
        // With the reference size equal to the screen size, one canvas unit is one pixel.
        canvas->SetReferenceResolution({float(kWidth), float(kHeight)});
        canvas->Fit();
        SceneObject::Create("events")->AddComponent<EventSystem>();
    }
    void TearDown() override {
        Application::Reset();
        Screen::Reset();
    }

    // Events are pumped first so that the frame right after sees them.
    void Frame() {
        app::PumpWindowEvents(*window);
        player.Frame();
    }
    // SDL copies the event into its queue, so the local one may go out of scope.
    static void Push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        e.button.which = 0;
        SDL_PushEvent(&e);
    }
};

TEST_F(WindowTest, AClickAtAButtonsPixelReachesTheButton) {
    // A button at screen pixels x 200..260, y 20..60: window y runs down.
    SceneObject* o = SceneObject::CreateWithNode<RectNode>("button", canvas->sceneObject());
    auto* rect = o->nodeAs<RectNode>();
    // With anchors and pivot all at the lower left, the anchored position is the button's lower
    // left corner in pixels.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({60, 40});
    rect->SetAnchoredPosition({200, 20});
    o->AddComponent<Image>();
    int clicks = 0;
    auto subscription = o->AddComponent<Button>()->onClick().Subscribe([&] { ++clicks; });
    Frame();
    // Window y 180 - 40 = 140 is 40 pixels above the bottom, halfway up the button, so only x =
    // 100 makes this a miss. Press and release go into separate frames.
    Push(SDL_MOUSEBUTTONDOWN, 100, kHeight - 40);  // beside it: nothing
    Frame();
    Push(SDL_MOUSEBUTTONUP, 100, kHeight - 40);
    Frame();
    EXPECT_EQ(clicks, 0);
    // x = 230 is the middle of 200..260, at the same height as the miss.
    Push(SDL_MOUSEBUTTONDOWN, 230, kHeight - 40);
    Frame();
    Push(SDL_MOUSEBUTTONUP, 230, kHeight - 40);
    Frame();
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, AResizeRefitsTheCanvasAndClosingQuitsWithZero) {
    Frame();
    SDL_SetWindowSize(SDL_GetWindowFromID(window->windowId()), 2 * kWidth, 2 * kHeight);
    // The window system may deliver the new size later, so frames are pumped until it arrives.
    ASSERT_TRUE(test_support::WaitUntil([&] {
        Frame();
        return Screen::width() == 2 * kWidth;
    }));
    EXPECT_EQ(Screen::height(), 2 * kHeight);
    // Both sides doubled against the reference size: 640 / 320 and 360 / 180 are 2.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    EXPECT_EQ(rendering->renderer().screenWidth(), 2 * kWidth);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frame();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 0);
}

TEST_F(WindowTest, KeysAndTextReachInputAndClosingTheWindowQuitsWithZero) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // The keypad's Enter is expected to arrive as the ordinary Return key.
    for (const Case& c :
         {Case{SDLK_a, KeyCode::A}, Case{SDLK_7, KeyCode::Alpha7}, Case{SDLK_F3, KeyCode::F3},
          Case{SDLK_UP, KeyCode::UpArrow}, Case{SDLK_KP_ENTER, KeyCode::Return}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = c.sdl;
        SDL_PushEvent(&e);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::GetKey(c.key));
        // The same event is reused for the release, which also leaves no key held when the next
        // case starts.
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::GetKey(c.key));
    }

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text is three bytes of UTF-8 for two characters, so it must pass through as bytes. SDL's
    // text field is a fixed array, hence the bounded copy.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "h\xc3\xa9");
    SDL_PushEvent(&text);
    Frame();
    EXPECT_EQ(Input::inputString(), "h\xc3\xa9");

    // Checked first so that the quit request below can only come from the close event.
    EXPECT_FALSE(Application::quitRequested());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = window->windowId();
    SDL_PushEvent(&close);
    Frame();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 0);
}

// A window scaled down to fit the desktop maps back to the nearest screen pixel.
TEST(WindowPixelsTest, ResizedWindowSidesRoundToScreenPixels) {
    struct Case {
        int window;
        float scale;
        int screen;
    };
    // 599 / 0.75 is 798.67 and rounds to 799, and a side of 0 still gives 1 pixel.
    for (const Case& c :
         {Case{600, 0.75f, 800}, Case{599, 0.75f, 799}, Case{360, 1, 360}, Case{0, 0.5f, 1}}) {
        EXPECT_EQ(app::ScreenPixels(c.window, c.scale), c.screen) << c.window << " at " << c.scale;
    }
}

// A missing or unreadable image gives an empty vector, which the caller's size check turns into a
// failure.
std::vector<std::uint8_t> Pixels(const fs::path& png) {
    std::ifstream in(png, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    auto image = PngDecoder::Decode(bytes, error);
    return image ? image->rgba : std::vector<std::uint8_t>{};
}

// The demo package's first frames drawn in a window and headless: the same pixels.
TEST(WindowScreenshotTest, EqualsTheHeadlessScreenshotOfTheSameFrame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    const fs::path work = fs::path(GC_BINARY_DIR) / "window_screenshot";
    fs::remove_all(work);
    const std::string bin = GC_BINARY_DIR;
    ASSERT_EQ(std::system((bin + "/content-pack --source " + GC_SOURCE_DIR +
                           "/content/demo --package " + work.string() + "/package")
                              .c_str()),
              0);
    // Each run has its own data directory, so the second does not start from what the first one
    // saved. The exit code is checked with EXPECT because a fatal ASSERT cannot be used in a
    // lambda that returns a value.
    auto shoot = [&](const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> args = {
            bin + "/game-client",
            "--package",
            (work / "package").string(),
            "--data",
            (work / ("data-" + name)).string(),
            "--sim",
            "--frames",
            "20",
            "--device",
            std::string(GC_SOURCE_DIR) + "/tests/fixtures/screenshots/device-800x360.json",
            "--screenshot",
            (work / (name + ".png")).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        test_support::ClientProcess client(args, work / (name + ".out"));
        EXPECT_EQ(client.WaitForExit(std::chrono::seconds(60)), 0) << client.output();
        return Pixels(work / (name + ".png"));
    };
    const auto headless = shoot("headless", {});
    const auto windowed = shoot("window", {"--window"});
    // Stops here if a picture is missing, before the loop indexes both by the same offset.
    ASSERT_EQ(headless.size(), size_t(800 * 360 * 4));
    ASSERT_EQ(windowed.size(), headless.size());
    size_t differing = 0;
    for (size_t i = 0; i < headless.size(); i += 4) {
        for (size_t k = 0; k < 3; ++k) {
            // A pixel counts once however many of its colour channels differ, and alpha is
            // ignored.
            if (std::abs(int(headless[i + k]) - int(windowed[i + k])) > 2) {
                ++differing;
                break;
            }
        }
    }
    // Half a percent of 288,000 pixels is 1,440, so at most 1,439 may differ.
    EXPECT_LT(double(differing) / (800.0 * 360.0), 0.005);
}

}  // namespace
