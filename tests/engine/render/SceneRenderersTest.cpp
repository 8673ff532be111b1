/*
 * Builds small scenes, draws them through a fixed orthographic camera and reads single pixels
 * back, so a pixel expectation is a world position run through the fixture's mapping. Setup makes
 * the camera and one white sprite, which AddSprite places and tints. Tests then change a renderer,
 * its object or the camera and call Frame() again, because an image shows the state at the time it
 * was drawn. The material test looks at no pixels and checks when a sprite renderer stops using a
 * shared material.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine::test {
namespace {

// An orthographic camera where one world unit is one pixel and the world
// origin sits at the screen's centre: pixel (px, py) shows world
// (px - 32 + 0.5, py - 24 + 0.5).
class SceneRenderersTest : public RenderTestScene {
  protected:
    void SetUp() override {
        RenderTestScene::SetUp();
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->SetOrthographic(true);
        // The orthographic size is half the height of the view, so kHeight / 2 makes one world
        // unit one pixel. Any other value would move the edges that the pixel checks rely on.
        camera->SetOrthographicSize(kHeight / 2.0f);
        camera->SetBackgroundColor({0, 0, 0, 1});
        camera->node()->SetLocalPosition({0, 0, -10});
        texture = SolidTexture(4, 4, std::vector<Color32>(16, Color32(255, 255, 255, 255)));
        // At 0.25 pixels per unit the 4-pixel square is 4 / 0.25 = 16 units wide, and the {0.5,
        // 0.5} pivot centres it, so a sprite reaches 8 units each way from its node.
        sprite = std::make_unique<Sprite>("white", Ref<Texture>(texture.get()),
                                          SpriteDesc{{0, 0, 4, 4}, {0.5f, 0.5f}, 0.25f, {}});
    }
    SpriteRenderer* AddSprite(const char* name, Vector3 at, Color tint) {
        SceneObject* o = SceneObject::Create(name);
        o->node()->SetLocalPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite.get());
        r->SetColor(tint);
        return r;
    }

    Camera* camera = nullptr;
    std::unique_ptr<Texture2D> texture;
    // Points at texture, so it is declared after it and destroyed before it.
    std::unique_ptr<Sprite> sprite;
    Mesh quad{"quad"};
};

const Color32 kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255),
    kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255);

TEST_F(SceneRenderersTest, ASmallSceneDrawsEveryKindInSortingOrder) {
    // The later sprite sorts below the first where they overlap.
    AddSprite("red", {-16, 8, 0}, Color::red);
    // Red covers x -24 to -8 and y 0 to 16; green covers x -20 to -4 and y 4 to 20. They share x
    // -20 to -8 and y 4 to 16.
    SpriteRenderer* green = AddSprite("green", {-12, 12, 0}, Color::green);
    green->SetSortingOrder(-1);

    SceneObject* meshObject = SceneObject::Create("mesh");
    meshObject->node()->SetLocalPosition({16, 8, 0});
    quad.SetVertices(Mesh::QuadVertices(16, 16));
    quad.SetUV(Mesh::QuadUV());
    quad.SetColors(std::vector<Color32>(4, kGreen));
    ASSERT_TRUE(quad.SetTriangles(Mesh::QuadTriangles()));
    meshObject->AddComponent<MeshFilter>()->SetSharedMesh(&quad);
    meshObject->AddComponent<MeshRenderer>();

    auto* line = SceneObject::Create("line")->AddComponent<LineRenderer>();
    const std::vector<Vector3> points{{-24, -12, 0}, {0, -12, 0}, {24, -12, 0}};
    line->SetPositions(points);
    line->startWidth = line->endWidth = 4;
    line->startColor = line->endColor = Color::blue;

    SceneObject* sparks = SceneObject::Create("sparks");
    // Kept inactive until configured, so playOnAwake is already false when the object wakes and
    // the one particle comes from Emit(1). Zero speed keeps it at the node, where the pixel check
    // looks.
    sparks->SetActive(false);
    auto* particles = sparks->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->startSpeed = 0;
    particles->startSize = 4;
    particles->startLifetime = 10;
    particles->startColor = Color(1, 1, 0, 1);
    sparks->node()->SetLocalPosition({28, -20, 0});
    sparks->SetActive(true);
    particles->Emit(1);

    auto screen = Frame();
    // World (-15.5, 4.5) is also just inside green's lower edge at y = 4, so this too depends on
    // the sorting order.
    EXPECT_EQ(screen->GetPixel(16, 28), kRed);
    EXPECT_EQ(screen->GetPixel(22, 34), kRed);    // the overlap: red on top
    EXPECT_EQ(screen->GetPixel(26, 42), kGreen);  // green alone
    EXPECT_EQ(screen->GetPixel(48, 32), kGreen);  // the mesh
    EXPECT_EQ(screen->GetPixel(32, 12), kBlue);   // the line, 4 wide about y = -12
    // World y is 9 - 24 + 0.5 = -14.5, half a unit below the line's lower edge at -14.
    EXPECT_EQ(screen->GetPixel(32, 9), kBlack);
    EXPECT_EQ(screen->GetPixel(60, 4), kYellow);  // the particle
    EXPECT_EQ(screen->GetPixel(2, 2), kBlack);
    std::string error;
    EXPECT_TRUE(rendering->WriteScreenshot(GC_BINARY_DIR "/scene-renderers.png", error)) << error;

    // A sorting group above a renderer decides its order instead.
    SceneObject* group = SceneObject::Create("group");
    group->AddComponent<SortingGroup>()->SetSortingOrder(5);
    // Green keeps its own order of -1, but the group's 5 now counts against red. The group was
    // never moved, so green stays where it was.
    ASSERT_TRUE(green->node()->SetParent(group->node()));
    EXPECT_EQ(Frame()->GetPixel(22, 34), kGreen);
}

TEST_F(SceneRenderersTest, LayersTheCameraDoesNotSeeAndDisabledRenderersDrawNothing) {
    SpriteRenderer* r = AddSprite("red", {0, 0, 0}, Color::red);
    EXPECT_EQ(Frame()->GetPixel(32, 24), kRed);
    r->sceneObject()->SetLayer(5);
    // Clears only bit 5, the sprite's new layer; the other layers stay visible.
    camera->SetCullingMask(~(1 << 5));
    EXPECT_EQ(Frame()->GetPixel(32, 24), kBlack);
    // All bits set again, so the next black pixel can come only from the disabled renderer.
    // Enabling it below isolates the inactive object in the same way.
    camera->SetCullingMask(-1);
    r->SetEnabled(false);
    EXPECT_EQ(Frame()->GetPixel(32, 24), kBlack);
    r->SetEnabled(true);
    r->sceneObject()->SetActive(false);
    EXPECT_EQ(Frame()->GetPixel(32, 24), kBlack);
}

TEST_F(SceneRenderersTest, OwnMaterialIsMadeOnTheFirstWriteOnly) {
    SpriteRenderer* r = AddSprite("red", {0, 0, 0}, Color::red);
    Material shared("Sprites/Default", "shared");
    r->SetSharedMaterial(&shared);
    EXPECT_EQ(r->material(), &shared);
    EXPECT_FALSE(r->hasOwnMaterial());
    r->EditMaterial().SetColor("_Color", Color::blue);
    EXPECT_TRUE(r->hasOwnMaterial());
    EXPECT_NE(r->material(), &shared);
    EXPECT_EQ(r->material()->name(), "shared (Instance)");
    EXPECT_EQ(shared.GetColor("_Color"), Color());  // the shared one is untouched
    // A second edit returns the same instance; a new copy for each call would lose earlier
    // changes.
    EXPECT_EQ(&r->EditMaterial(), r->material());
    const Aabb b = r->bounds();
    EXPECT_FLOAT_EQ(b.min.x, -8);
    EXPECT_FLOAT_EQ(b.max.y, 8);
}

TEST_F(SceneRenderersTest, ASkeletonDrawsItsBonesThroughItsMeshRenderer) {
    std::string error;
    auto data = SkeletonData::FromText(
        "pair", R"({"bones": [{"name": "root"}, {"name": "tip", "parent": "root", "x": 0.3}]})",
        error);
    ASSERT_TRUE(data) << error;
    SceneObject* o = SceneObject::Create("hero");
    o->SetActive(false);
    // The bone offset of 0.3 becomes 0.3 * 50 = 15 units, which puts the tip near pixel 32 + 15 =
    // 47.
    o->node()->SetLocalScale({50, 50, 1});
    auto* skeleton = o->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(data.get());
    skeleton->skeletonColor = {255, 0, 255, 255};
    o->SetActive(true);
    auto screen = Frame();
    const Color32 magenta(255, 0, 255, 255);
    EXPECT_EQ(screen->GetPixel(32, 24), magenta);  // the root at the origin
    EXPECT_EQ(screen->GetPixel(47, 24), magenta);  // the tip 15 units right
    // About halfway between the bones: each is drawn as a mark of its own, with nothing joining
    // them here.
    EXPECT_EQ(screen->GetPixel(40, 24), kBlack);
    skeleton->scaleX = -1;  // mirrored: the tip goes left
    screen = Frame();
    EXPECT_EQ(screen->GetPixel(17, 24), magenta);
    EXPECT_EQ(screen->GetPixel(47, 24), kBlack);
}

}  // namespace
}  // namespace engine::test
