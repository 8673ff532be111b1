/*
 * Plays one- and two-finger gestures on a UIGesture pad and checks the events, the state and the
 * gesture records, then covers script input handlers and the tilt parallax. Touches are queued
 * first and take effect in the next player frame, so each step of a test is a queue call followed
 * by a frame. kGestureScript formats pinch events (ids up to 143) by their gaps and drag events by
 * their distance. It also keeps the records themselves, for reading after the gesture has been
 * reset.
 */
#include "client/ui/input/UIGesture.h"

#include "client/ui/input/IMUInterface.h"
#include "client/ui/input/InputHandler.h"
#include "engine/automation/InputScriptRunner.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "tests/client/ui/UIFixture.h"

namespace client::testing {
namespace {

using Calls_ = std::vector<std::string>;

// Events arrive with the gesture records; the script keeps every record it
// got, so a test can read them again after the gesture has moved on.
constexpr const char* kGestureScript = R"(
got = {}
function UIMain.OnEvent(uiName, id, control, v)
    got[#got + 1] = v
    if id <= 143 then
        record(id, control, string.format('%g %g', v.PreGap, v.Gap))
    else
        record(id, control, string.format('%g', v.MoveDelta))
    end
end
)";

// A module "Map" holding a gesture element (control 9), at 1/64 s frames
// with one fixed step per frame.
class UIGestureTest : public UIFixture {
  protected:
    UIGestureTest() {
        StartUI();
        vm.DoString(kGestureScript, "gestures");
        map = engine::SceneObject::CreateWithNode<engine::RectNode>(
            "Map", ui->GetLayer(UILayer::FULL)->sceneObject());
        mod = map->AddComponent<UIMod>();
        gesture = engine::SceneObject::CreateWithNode<engine::RectNode>("Pad", map)
                      ->AddComponent<UIGesture>();
        gesture->controlID = 9;
        // Gestures report once per fixed step, so fixed step and frame time are made equal; a test
        // can then count events by counting frames.
        engine::Time::SetFixedDeltaTime(1.0 / 64);
        player.SetSimulatedFrameTime(1.0 / 64);
        player.Frame();
        Calls();
    }
    // The fixed step is global and would otherwise carry over into the tests that run next.
    ~UIGestureTest() override { engine::Time::SetFixedDeltaTime(0.02); }

    // Both fingers are queued before the one frame, so the pad sees them land or move together. A
    // frame between them would make it look as if one finger moved while the other rested.
    void Fingers(engine::Vector2 a, engine::Vector2 b, bool begin = false) {
        if (begin) {
            engine::Input::QueueTouchBegin(0, a);
            engine::Input::QueueTouchBegin(1, b);
        } else {
            engine::Input::QueueTouchMove(0, a);
            engine::Input::QueueTouchMove(1, b);
        }
        player.Frame();
    }

    engine::SceneObject* map = nullptr;
    UIMod* mod = nullptr;
    UIGesture* gesture = nullptr;
};

// The gap goes from 200 to 240 to 280. The first spread sends start (141) and update (142) in one
// frame, both with a previous gap of 0; the second sends a single update, 240 to 280. Lifting one
// finger ends the pinch with those same numbers, and only then is the live record cleared.
TEST_F(UIGestureTest, PinchStartsOnOpposingMovesAndEndsWithTheLastSnapshot) {
    gesture->minDistance = 0;
    gesture->moveTolerance = 1000;  // the first finger drives a drag too
    Fingers({400, 300}, {600, 300}, true);
    player.Frame();  // resting fingers start nothing
    EXPECT_TRUE(Calls().empty());

    Fingers({380, 300}, {620, 300});
    EXPECT_EQ(Calls(), (Calls_{"141 9 0 240", "142 9 0 240"}));
    EXPECT_EQ(gesture->state, currState::PINCHING);
    Fingers({360, 300}, {640, 300});
    player.Frame();
    player.Frame();  // resting keeps it on, silently
    EXPECT_EQ(Calls(), (Calls_{"142 9 240 280"}));
    EXPECT_EQ(gesture->state, currState::PINCHING);

    engine::Input::QueueTouchEnd(1, {640, 300});
    player.Frame();
    player.Frame();
    EXPECT_EQ(Calls(), (Calls_{"143 9 240 280"}));
    EXPECT_EQ(gesture->state, currState::NONE);
    EXPECT_EQ(gesture->pinchGesture().Gap, 0);
    // Each event carried its own copy.
    vm.DoString("first = got[1].Gap; start = got[1].StartPos.x", "read");
    // The first record still reads 240 although the pad's own gap is back to 0. Its start position
    // is the midpoint between the fingers: (380 + 620) / 2 = 500.
    EXPECT_EQ(vm.GetValue("first").As<double>(), 240);
    EXPECT_EQ(vm.GetValue("start").As<double>(), 500);
}

// Uses the default minDistance where the pinch test sets 0. Even a spread from 200 to 400 then
// starts nothing. The high moveTolerance keeps the first finger from starting a drag that would
// fill the record.
TEST_F(UIGestureTest, PositiveMinDistanceKeepsAPinchFromStarting) {
    gesture->moveTolerance = 1000;
    Fingers({400, 300}, {600, 300}, true);
    Fingers({380, 300}, {620, 300});
    Fingers({300, 300}, {700, 300});
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(gesture->state, currState::NONE);
}

// The distance is measured from the press and not from the last move: 202 gives 2, below the
// tolerance of 4, and 205 gives 5, which starts the drag and sends its first update in the same
// frame.
TEST_F(UIGestureTest, DragStartsAtTheToleranceAndReportsEveryFixedStep) {
    gesture->moveTolerance = 4;
    engine::Input::QueueTouchBegin(0, {200, 200});
    player.Frame();
    engine::Input::QueueTouchMove(0, {202, 200});
    player.Frame();
    EXPECT_TRUE(Calls().empty());
    engine::Input::QueueTouchMove(0, {205, 200});
    player.Frame();
    EXPECT_EQ(Calls(), (Calls_{"144 9 5", "145 9 5"}));
    EXPECT_EQ(gesture->state, currState::DRAGING);
    // The finger rests for three frames, which are three fixed steps, and each repeats the update
    // with the unchanged distance.
    player.RunFrames(3);
    EXPECT_EQ(Calls(), (Calls_{"145 9 5", "145 9 5", "145 9 5"}));
    engine::Input::QueueTouchEnd(0, {205, 200});
    player.Frame();
    player.Frame();
    EXPECT_EQ(Calls(), (Calls_{"146 9 5"}));
    EXPECT_EQ(gesture->state, currState::NONE);
    // The end event still carried 5; the record is cleared after it has been sent.
    EXPECT_EQ(gesture->dragGesture().MoveDelta, 0);
}

TEST_F(UIGestureTest, ADragCutShortByDeactivationLetsTheNextOneStart) {
    engine::Input::QueueTouchBegin(0, {200, 200});
    player.Frame();
    engine::Input::QueueTouchMove(0, {210, 200});
    player.Frame();
    EXPECT_EQ(gesture->state, currState::DRAGING);
    // The finger is lifted while the pad is inactive, so the pad gets no release. The start event
    // (144) expected below shows that the old drag no longer counts as running, and the distance
    // of 10 is taken from the new press at 300.
    gesture->sceneObject()->SetActive(false);
    engine::Input::QueueTouchEnd(0, {210, 200});
    player.Frame();
    gesture->sceneObject()->SetActive(true);
    Calls();

    engine::Input::QueueTouchBegin(0, {300, 200});
    player.Frame();
    engine::Input::QueueTouchMove(0, {310, 200});
    player.Frame();
    EXPECT_EQ(Calls(), (Calls_{"144 9 10", "145 9 10"}));
}

// A press that never moved sends nothing but leaves dragJudge set. The next pointer move, here a
// mouse move with no button held, is measured from the old press: 201 - 200 = 1, sent as a start
// and an end with no update between them.
TEST_F(UIGestureTest, PressWithoutMovementIsSilentUntilThePointerMovesLater) {
    engine::Input::QueueTouchBegin(0, {200, 200});
    player.Frame();
    engine::Input::QueueTouchEnd(0, {200, 200});
    player.RunFrames(3);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(gesture->dragJudge);

    engine::Input::QueueMouseMove({201, 200});
    player.Frame();
    EXPECT_EQ(Calls(), (Calls_{"144 9 1", "146 9 1"}));
}

TEST_F(UIGestureTest, InputHandlerCallsItsScriptModuleOnlyWhenBound) {
    // The pad is switched off so that the clicks below leave no gesture events in the record.
    gesture->sceneObject()->SetActive(false);
    vm.DoString("Bag = {OnEvent = function(id, object) record('Bag', id, object) end}", "bag");
    auto make = [this](const std::string& name, const std::string& luaName, float x) {
        auto* object = engine::SceneObject::CreateWithNode<engine::RectNode>(name, map);
        object->nodeAs<engine::RectNode>()->SetSizeDelta({100, 100});
        object->nodeAs<engine::RectNode>()->SetAnchoredPosition({x, 0});
        object->AddComponent<engine::Image>();
        object->AddComponent<InputHandler>()->luaName = luaName;
    };
    make("Item", "Bag", -200);
    // No Lua table of this name exists, so clicking Stone must stay silent, while Item reaches
    // Bag.OnEvent directly and not through UIMain.
    make("Stone", "Nobody", 200);
    player.Frame();
    for (const char* name : {"Item", "Stone"}) {
        engine::Vector2 centre;
        // Stops the test if the part can't be clicked, since centre would then be no use for the
        // touch below.
        ASSERT_EQ(engine::InputScriptRunner::Unclickable(player, {"Map", name}, centre), "");
        engine::Input::QueueTouchBegin(0, centre);
        player.Frame();
        engine::Input::QueueTouchEnd(0, centre);
        player.Frame();
    }
    EXPECT_EQ(Calls(), (Calls_{"Bag 91 Item"}));
}

// Tilt x turns the target about y and tilt y turns it about x: 0.5 gives -5 and -0.2 gives -2.
// Positions are scaled by the ratio as well, so x becomes 0.5 * 10 * 2 = 10 and y becomes -0.2 *
// 10 * 1 = -2.
TEST_F(UIGestureTest, ParallaxFollowsTheTiltAndMirrorsIt) {
    auto* change = engine::SceneObject::Create("Back", map)->node();
    auto* recover = engine::SceneObject::Create("Front", map)->node();
    auto* imu = map->AddComponent<IMUInterface>();
    imu->changeTarget = change;
    imu->rotaionEnable = true;
    imu->positionEnable = true;
    imu->setUpPostion.ratio = {2, 1, 1};
    imu->setUpPosVector.posz = false;
    engine::Input::QueueAcceleration({0.5f, -0.2f, 0.1f});
    player.Frame();
    // The share of the way covered in one frame. Starting from 0, the object moves 10 / 64 =
    // 0.15625 in x and not straight to 10.
    const float t = 1.0f / 64;
    EXPECT_NEAR(imu->targetRotation().x, -2, 1e-5);
    EXPECT_NEAR(imu->targetRotation().y, -5, 1e-5);
    EXPECT_NEAR(imu->targetRotation().z, -1, 1e-5);
    EXPECT_NEAR(imu->targetPos().x, 10, 1e-5);
    EXPECT_NEAR(imu->targetPos().y, -2, 1e-5);
    EXPECT_EQ(imu->targetPos().z, 0);  // a disabled axis keeps its value
    EXPECT_NEAR(change->localPosition().x, 10 * t, 1e-5);
    EXPECT_NEAR(change->localPosition().y, -2 * t, 1e-5);
    EXPECT_EQ(recover->localPosition(), engine::Vector3(0, 0, 0));

    // With a second object set, it heads for the negated position of the first. The order matters:
    // the first object moves, and the second then takes 1/64 of the way to the opposite of that
    // new position, not of the one held in before.
    imu->recoverTarget = recover;
    const engine::Vector3 before = change->localPosition();
    player.Frame();
    const engine::Vector3 moved = engine::Vector3::Lerp(before, imu->targetPos(), t);
    EXPECT_NEAR(change->localPosition().x, moved.x, 1e-5);
    EXPECT_NEAR(recover->localPosition().x, -moved.x * t, 1e-5);
    // Rotation is mirrored in the same way: from no rotation, 1/64 of the way towards the inverse
    // of the first object's rotation, read after it has turned in this frame.
    const engine::Quaternion mirror = engine::Quaternion::Slerp(
        engine::Quaternion::identity, engine::Quaternion::Inverse(change->localRotation()), t);
    EXPECT_NEAR(recover->localRotation().x, mirror.x, 1e-6);
    EXPECT_NEAR(recover->localRotation().y, mirror.y, 1e-6);
}

}  // namespace
}  // namespace client::testing
