/*
 * Checks a component that refits the camera's view to the shape of the screen, and one that keeps
 * a UI plate over a skeleton bone. In the refit tests rx and ry are the screen's width and height
 * over the design size, and their ratio scales the view the camera had before. The plate test
 * takes one scene through following, a rebuilt skeleton, an inactive one, a stop and a destroyed
 * target, each stage building on the one before.
 */
#include <cmath>
#include <numbers>

#include "client/base/AppConst.h"
#include "client/cameras/CameraAdjust.h"
#include "client/cameras/agents/WorldPostionToUI.h"
#include "engine/assets/SkeletonData.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "tests/client/cameras/CameraFixture.h"

namespace client::testing {
namespace {

class CameraAdjustTest : public CameraFixture {
  protected:
    // The offset is static and would otherwise shift the views of later tests.
    ~CameraAdjustTest() override { AppConst::viewOffstPixel = 0; }
    void UseScreen(int w, int h) {
        engine::Screen::SetResolution(w, h);
        engine::Screen::SetSafeArea({0, 0, float(w), float(h)});
        engine::Screen::ApplyPendingChanges();
    }
};

// 2400 x 1080 against 1280 x 720: rx = 1.875, ry = 1.5, ry / rx = 0.8.
TEST_F(CameraAdjustTest, EachModeOnAWideScreen) {
    UseScreen(2400, 1080);
    struct Case {
        CamScaleMode mode;
        bool inverse;
        float size;
    };
    // Inverse uses 1 / 0.8 = 1.25. Height applies the ratio twice, 0.8 * 0.8 = 0.64, while inverse
    // FullScale and an unknown mode give back the original size.
    const Case cases[] = {
        {CamScaleMode::Width, false, 5 * 0.8f},
        {CamScaleMode::Width, true, 5 * 1.25f},
        {CamScaleMode::FullScale, false, 5 * 0.8f},
        {CamScaleMode::FullScale, true, 5},
        {CamScaleMode::Height, false, 5 * 0.64f},
        {CamScaleMode::Height, true, 5 * 1.5625f},
        {CamScaleMode(7), false, 5},
    };
    for (const Case& c : cases) {
        cam->SetOrthographicSize(5);
        auto* adjust = object->AddComponent<CameraAdjust>();
        adjust->mode = c.mode;
        adjust->inverse = c.inverse;
        // Adding the component has already fitted the view, from 5 to 4. Forgetting the resolution
        // lets Adjust work again on the same screen, and it starts from the original 5: Width
        // gives 4, not 3.2.
        adjust->_currResolution = {};
        adjust->Adjust();
        EXPECT_NEAR(cam->orthographicSize(), c.size, 1e-5f) << int(c.mode) << c.inverse;
        engine::Object::DestroyImmediate(adjust);
    }
    // A design size of zero is refused (logged), the view left alone.
    cam->SetOrthographicSize(5);
    auto* broken = object->AddComponent<CameraAdjust>();
    broken->designWidth = 0;
    broken->_currResolution = {};
    broken->Adjust();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5 * 0.8f);  // from its creation, with 1280 x 720
    cam->SetOrthographicSize(5);
    // The frame neither tries the refused fit again nor writes the size.
    player.Frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5);
}

TEST_F(CameraAdjustTest, PerspectiveViewOffsetAndDesignAspect) {
    UseScreen(2400, 1080);
    cam->SetOrthographic(false);
    cam->SetFieldOfView(60);
    object->AddComponent<CameraAdjust>();
    // Half the view's height at distance 10. The ratio scales this height, not the angle: 5.77 *
    // 0.8 = 4.62 gives about 49.6 degrees, where 60 * 0.8 would give 48. The distance itself
    // cancels out.
    const float half = std::tan(30 * std::numbers::pi_v<float> / 180) * 10;
    EXPECT_NEAR(cam->fieldOfView(),
                2 * std::atan(0.8f * half / 10) * 180 / std::numbers::pi_v<float>, 1e-3f);

    // The view offset narrows the effective width: 2400 + (20 * 0.0625) * -20 = 2375.
    AppConst::viewOffstPixel = 10;
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    auto* wide = object->AddComponent<CameraAdjust>();
    EXPECT_NEAR(cam->orthographicSize(), 5 * (1.5f / (2375.0f / 1280)), 1e-4f);
    engine::Object::DestroyImmediate(wide);

    AppConst::viewOffstPixel = 0;
    // Both ratios are 1.5 here and 1 on the next screen, so the size stays 5 while the remembered
    // resolution still follows the change.
    UseScreen(1920, 1080);
    cam->SetOrthographicSize(5);
    auto* design = object->AddComponent<CameraAdjust>();
    player.Frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5);
    UseScreen(1280, 720);
    player.Frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5);
    EXPECT_EQ(design->_currResolution, (engine::Vector2{1280, 720}));
}

constexpr const char* kHero = R"({
  "bones": [{"name": "root"}, {"name": "Head", "parent": "root", "x": 1, "y": 2}],
  "animations": [{"name": "idle", "duration": 1}]
})";

// A name plate on an overlay canvas over the "Head" bone of a mirrored skeleton;
// 50 pixels per world unit, the canvas origin at the screen centre, k canvas
// units per world unit.
TEST_F(CameraFixture, NamePlateKeepsTheLastBoneOffsetWhileTheSkeletonIsInactive) {
    object->SetTag("MainCamera");
    std::string error;
    auto data = engine::SkeletonData::FromText("hero", kHero, error);
    ASSERT_TRUE(data) << error;
    auto* hero = engine::SceneObject::Create("Hero");
    hero->node()->SetPosition({2, 0, 0});
    auto* body = engine::SceneObject::Create("body", hero);
    body->node()->SetLocalScale({-1, 1, 1});
    auto* skeleton = body->AddComponent<engine::SkeletonAnimation>();
    // Passes a bare pointer; data keeps the ownership and is still alive when hero is destroyed
    // below.
    skeleton->SetSkeletonDataAsset(data.get());
    skeleton->Initialize(true);
    auto* canvas = engine::SceneObject::CreateWithNode<engine::RectNode>("canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* plate = engine::SceneObject::CreateWithNode<engine::RectNode>("plate", canvas);
    auto* follow = plate->AddComponent<WorldPostionToUI>();
    player.Frame();

    // Dividing by the canvas scale turns screen pixels into the plate's local units.
    const float k = 50 / canvas->node()->lossyScale().x;
    follow->Play(skeleton->FindBone("Head"), hero->node(), {0, 10});
    EXPECT_EQ(follow->_dirSize, -1);
    auto local = [&] { return plate->node()->localPosition(); };
    // The bone is 1 to the right of the body, so mirroring puts it at world x = 2 - 1 = 1.
    EXPECT_NEAR(local().x, (2 - 1) * k, 1e-3f);  // mirrored: the head is left of the body
    EXPECT_NEAR(local().y, 2 * k + 10, 1e-3f);

    skeleton->Initialize(true);  // a rebuilt pose: the bone is found again
    player.Frame();
    EXPECT_NEAR(local().x, (2 - 1) * k, 1e-3f);

    // With the body inactive the plate keeps the last offset of (-1, 2) and adds it to the hero's
    // new place, 3 - 1 = 2.
    body->SetActive(false);
    hero->node()->SetPosition({3, 0, 0});
    player.Frame();
    EXPECT_NEAR(local().x, (3 - 1) * k, 1e-3f);
    EXPECT_NEAR(local().y, 2 * k + 10, 1e-3f);

    follow->Stop();
    hero->node()->SetPosition({0, 0, 0});
    player.Frame();
    // Still at 2; a plate that went on following would have moved to -1.
    EXPECT_NEAR(local().x, 2 * k, 1e-3f);
    engine::Object::DestroyImmediate(hero);
    follow->Play();
    player.Frame();  // the target is gone: nothing moves
    EXPECT_NEAR(local().x, 2 * k, 1e-3f);
}

}  // namespace
}  // namespace client::testing
