/*
 * Checks Camera's conversions between world and screen against values worked out by hand for a
 * 1600 by 900 screen. Screen points hold pixels in x and y and the distance along the view
 * direction in z. The fixture applies the resolution before each test because the 16/9 aspect
 * enters the expected x values.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-2f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
  protected:
    // Declared before cam, since members are initialised in this order and the camera's object is
    // created with the player already in place.
    Player player;
    Camera* cam = SceneObject::Create("cam")->AddComponent<Camera>();

    void SetUp() override {
        Screen::SetResolution(1600, 900);
        // The resolution is only a request until this call.
        Screen::ApplyPendingChanges();
    }
};

TEST_F(CameraTest, OrthographicWorldToScreenAndBack) {
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    cam->node()->SetPosition({0, 0, -10});
    // Half width 5 * 16/9; x = 800 + 1 / (80/9) * 800, y = 450 + 2/5 * 450.
    ExpectNear(cam->WorldToScreenPoint({1, 2, 0}), {890, 630, 10});
    ExpectNear(cam->ScreenToWorldPoint({890, 630, 10}), {1, 2, 0}, 1e-3f);
    const Ray ray = cam->ScreenPointToRay({890, 630});
    ExpectNear(ray.direction, {0, 0, 1}, 1e-5f);
    // The ray starts on the near plane, so the distance left to the plane z = 0 is 10 less the
    // near distance.
    ExpectNear(ray.GetPoint(10 - cam->nearClipPlane()), {1, 2, 0}, 1e-3f);
}

TEST_F(CameraTest, PerspectiveWorldToScreenAndBack) {
    // At depth 2 half the height is 2 and half the width is 32/9, so x = 800 + 1 / (32/9) * 800 =
    // 1025 and y = 450 + 0.5 / 2 * 450 = 562.5.
    cam->SetFieldOfView(90);
    // tan(45) = 1: at depth 2 the view is 4 high and 4 * 16/9 wide.
    ExpectNear(cam->WorldToScreenPoint({1, 0.5f, 2}), {1025, 562.5f, 2});
    ExpectNear(cam->ScreenToWorldPoint({1025, 562.5f, 2}), {1, 0.5f, 2}, 1e-3f);
    const Ray ray = cam->ScreenPointToRay({1025, 562.5f});
    ExpectNear(ray.direction, Vector3(1, 0.5f, 2).normalized(), 1e-4f);
}

TEST_F(CameraTest, MatricesFollowThePose) {
    cam->node()->SetPosition({0, 0, -10});
    cam->node()->SetEulerAngles({0, 90, 0});  // looks along +x
    ExpectNear(cam->WorldToScreenPoint({5, 0, -10}), {800, 450, 5});
    // Camera space looks along negative z, so a point 5 ahead has z = -5 here but depth +5 as a
    // screen point.
    ExpectNear(cam->worldToCameraMatrix().MultiplyPoint3x4({5, 0, -10}), {0, 0, -5}, 1e-4f);
    ExpectNear(cam->ScreenPointToRay({800, 450}).direction, {1, 0, 0}, 1e-4f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    // The camera is enabled but has no tag yet, which is not enough.
    EXPECT_EQ(Camera::main(), nullptr);
    cam->sceneObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), cam);
    // The tag stays on the object; disabling the component alone takes it out of the choice.
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
