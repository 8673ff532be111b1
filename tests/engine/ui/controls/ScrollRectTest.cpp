#include "engine/ui/controls/ScrollRect.h"

#include <cmath>

#include "../events/EventTestScene.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine::test {
namespace {

// A 200 x 200 view (the scroll rectangle's own rectangle) at the canvas
// centre, with a 200 x 1000 content hanging from its top edge.
class ScrollRectTest : public EventTestScene {
  protected:
    ScrollRect* scroll = nullptr;
    RectNode* content = nullptr;
    int changes = 0;
    Vector2 lastChange;
    Subscription watch;

    void SetUp() override {
        EventTestScene::SetUp();
        Image* view = MakeImage("view", canvas, {200, 200});
        scroll = view->sceneObject()->AddComponent<ScrollRect>();
        content = MakeRect("content", view->sceneObject(), {200, 1000});
        content->SetAnchorMin({0.5f, 1});
        content->SetAnchorMax({0.5f, 1});
        content->SetPivot({0.5f, 1});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        watch = scroll->onValueChanged().Subscribe([this](Vector2 n) {
            ++changes;
            lastChange = n;
        });
        player.Frame();
        changes = 0;
    }
    float y() const { return content->anchoredPosition().y; }
};

TEST_F(ScrollRectTest, InertiaDecaysByTheRatePerSecondAndStopsBelowOne) {
    scroll->SetVelocity({0, 600});
    float expectedY = y();
    float v = 600;
    for (int frame = 0; frame < 30; ++frame) {
        player.Frame();
        const float dt = Time::unscaledDeltaTime();
        v *= std::pow(0.135f, dt);
        if (std::abs(v) < 1) v = 0;
        expectedY += v * dt;
        ASSERT_NEAR(scroll->velocity().y, v, 1e-3f) << "frame " << frame;
        ASSERT_NEAR(y(), expectedY, 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(changes, 30);

    // Slow enough to stop at the next step.
    scroll->SetVelocity({0, 1.01f});
    player.Frame();
    EXPECT_EQ(scroll->velocity(), Vector2::zero);
}

TEST_F(ScrollRectTest, ElasticSpringsBackWithTheCriticallyDampedStep) {
    scroll->SetElasticity(0.2f);
    content->SetAnchoredPosition({0, -80});  // top edge 80 below the view's top
    // By hand, dt = 1/60, omega = 2 / 0.2, x = omega dt, e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3):
    // t = (v + omega (y - 0)) dt, v' = (v - omega t) e, y' = (y + t) e.
    const float expected[][2] = {{-79.0232f, 112.8903f}, {-76.4653f, 191.1632f}};
    for (const auto& [expectedY, expectedV] : expected) {
        player.Frame();
        ASSERT_NEAR(y(), expectedY, 1e-3f);
        ASSERT_NEAR(scroll->velocity().y, expectedV, 1e-2f);
    }
    // Critically damped: it closes in on the edge without passing it.
    float last = y();
    for (int frame = 2; frame < 60; ++frame) {
        player.Frame();
        ASSERT_GE(y(), last) << "frame " << frame;
        ASSERT_LE(y(), 0) << "frame " << frame;
        last = y();
    }
    EXPECT_GT(y(), -1);
    EXPECT_LE(y(), 0);

    // Read at every step: unrestricted leaves the content where it is.
    scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    scroll->StopMovement();
    content->SetAnchoredPosition({0, -80});
    player.RunFrames(3);
    EXPECT_EQ(y(), -80);
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTripsAndZeroesThatAxis) {
    struct Case {
        float n;
        float anchoredY;
    };
    // 800 units hidden; 1 shows the top.
    for (const Case& c : {Case{1, 0}, Case{0, 800}, Case{0.25f, 600}, Case{0.5f, 400}}) {
        scroll->SetVelocity({3, 50});
        scroll->SetVerticalNormalizedPosition(c.n);
        EXPECT_NEAR(y(), c.anchoredY, 1e-3f) << c.n;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.n, 1e-5f) << c.n;
        EXPECT_EQ(scroll->velocity(), Vector2(3, 0)) << c.n;
    }
}

TEST_F(ScrollRectTest, ValueChangedOncePerLateStepNeverFromAPlacement) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_EQ(changes, 0);
    player.Frame();
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(lastChange.y, 0.25f, 1e-5f);
    player.Frame();
    EXPECT_EQ(changes, 1);

    content->SetSizeDelta({200, 1200});  // the bounds change, the position does not
    player.Frame();
    EXPECT_EQ(changes, 2);
}

TEST_F(ScrollRectTest, DragMovesTheContentWithThePointerAndRubberBandsPastTheEnd) {
    Down({0, 0});
    Move({0, 20});  // the drag begins here
    Move({0, 120});
    EXPECT_NEAR(y(), 100, 1e-3f);
    EXPECT_GT(scroll->velocity().y, 0);  // estimated while dragging
    Move({0, 20});
    Move({0, -80});  // 100 beyond the top
    EXPECT_LT(y(), 0);
    EXPECT_GT(y(), -100);
    Up({0, -80});
    player.RunFrames(120);
    EXPECT_NEAR(y(), 0, 1);
}

TEST_F(ScrollRectTest, ClampedSmallContentStaysStillAndReadsItsEnd) {
    content->SetSizeDelta({200, 120});
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    player.Frame();
    Down({0, 0});
    Move({0, 30});
    Move({0, 90});
    Move({0, -60});
    Up({0, -60});
    player.RunFrames(10);
    EXPECT_EQ(y(), 0);
    EXPECT_EQ(scroll->velocity(), Vector2::zero);
    // Widened about its top pivot, the content starts at the view's bottom: 0.
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);
    // Pulled below the view's bottom it reads 1.
    content->SetAnchoredPosition({0, -10});
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1);
}

}  // namespace
}  // namespace engine::test
