/*
 * Gives rendering tests a player wired to a headless renderer and a way to look at the pixels it
 * drew. SetUp builds the chain from screen to renderer to render system to canvas; a test then
 * hangs rectangles or graphics under the canvas, runs a frame and examines the image read back.
 * The error collector at the end works without the fixture and gathers console errors for as long
 * as it is in scope.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiCanvasDrawer.h"

namespace engine::test {

// A Player drawing headless on a small screen: one overlay canvas whose units
// are screen pixels, its centre at the screen's centre.
class RenderTestScene : public ::testing::Test {
  protected:
    static constexpr int kWidth = 64;
    // Screen, renderer, canvas reference and read-back image all take their size from this pair,
    // which keeps one canvas unit equal to one pixel.
    static constexpr int kHeight = 48;

    // Declared before rendering, which is built on it: members are destroyed in reverse order, so
    // the render system goes first.
    Player player;
    std::unique_ptr<RenderSystem> rendering;
    Canvas* canvas = nullptr;

    void SetUp() override {
        Screen::SetResolution(kWidth, kHeight);
        Screen::ApplyPendingChanges();
        std::string error;
        auto renderer = MakeHeadlessRenderer(kWidth, kHeight, error);
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs with a null rendering or canvas.
        ASSERT_TRUE(renderer) << error;
        rendering = std::make_unique<RenderSystem>(player, std::move(renderer));
        rendering->SetContentDrawer(std::make_unique<UiCanvasDrawer>());
        canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->SetReferenceResolution({float(kWidth), float(kHeight)});
        canvas->Fit();
    }

    Renderer& renderer() { return rendering->renderer(); }

    // A rectangle whose bottom-left corner is at screen pixel (x, y).
    static RectNode* Place(SceneObject* parent, const std::string& name, float x, float y, float w,
                           float h) {
        SceneObject* o = SceneObject::CreateWithNode<RectNode>(name, parent);
        auto* r = o->nodeAs<RectNode>();
        // With both anchors and the pivot at the parent's bottom-left corner, the size delta is
        // the whole size and the position is a plain offset. Directly under the canvas, x 10, y 5,
        // w 20, h 8 covers x from 10 to 30 and y from 5 to 13.
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({0, 0});
        r->SetPivot({0, 0});
        r->SetSizeDelta({w, h});
        r->SetAnchoredPosition({x, y});
        return r;
    }
    template <class G>
    G* Add(SceneObject* parent, const std::string& name, float x, float y, float w, float h) {
        return Place(parent, name, x, y, w, h)->sceneObject()->template AddComponent<G>();
    }

    // The screen after one more frame, rows bottom to top.
    std::unique_ptr<Texture2D> Frame() {
        player.Frame();
        return ReadScreen();
    }
    std::unique_ptr<Texture2D> ReadScreen() {
        // A test may have left a render texture as the target, so the screen is selected again
        // before reading.
        renderer().SetTarget(nullptr);
        auto image = std::make_unique<Texture2D>("screen", kWidth, kHeight);
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
        EXPECT_TRUE(renderer().ReadPixels(0, 0, *image));
        return image;
    }
    static std::unique_ptr<Texture2D> SolidTexture(int w, int h, std::vector<Color32> pixels) {
        auto t = std::make_unique<Texture2D>("solid", w, h);
        t->SetPixels(std::move(pixels));
        return t;
    }
};

// Lines the console wrote while it lives.
struct LogLines {
    std::vector<std::string> errors;
    // The callback holds this object's address, so the object must stay where it was made. Being
    // declared after errors, the subscription is destroyed before the vector it writes to.
    Subscription sink = Console::AddSink([this](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    LogLines() { Console::SetEcho(false); }
    ~LogLines() { Console::SetEcho(true); }
};

}  // namespace engine::test
