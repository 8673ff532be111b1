// The engine classes as the scripts see them: keys, input, component lookups.

#include "app/Modules.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/reflect/Module.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/lua/LuaTestSupport.h"

namespace engine::lua::test {
namespace {

// A component without behaviour of its own, there to be found by type in the lookup tests.
struct Marker : Behaviour {
    std::string_view TypeName() const override { return "Marker"; }
};

class EngineClassesTest : public LuaTest {
  protected:
    EngineClassesTest() {
        // Input is static state shared by the whole process, so it is cleared before and after
        // each test.
        Input::Reset();
        app::InstallHostModules();
        reflect::OpenScripts(vm, {"core", "math", "platform", "input"});
        // Bound by hand because the type is local to this file, so no engine module can describe
        // it.
        Bind<Marker>(vm, "Marker").Base<Behaviour>();
    }
    ~EngineClassesTest() override { Input::Reset(); }

    Player player;
};

TEST_F(EngineClassesTest, KeyCodeHasEveryKeyOfTheEngine) {
    // Walks the engine's own table, so a key listed there but absent from the script enum fails
    // here under its name.
    for (const auto& [code, name] : KeyCodeNames())
        EXPECT_EQ(Eval<int>("KeyCode." + std::string(name)), static_cast<int>(code)) << name;
}

TEST_F(EngineClassesTest, InputShowsTouchesScrollTextAndMotion) {
    Input::QueueTouchBegin(3, {10, 20});
    Input::QueueMouseScroll({0, 2});
    Input::QueueText("hi");
    Input::QueueAcceleration({0, 0, -1});
    Input::QueueDeviceOrientation(DeviceOrientation::FaceUp);
    // Queued events become readable through Input only once a frame begins.
    Input::BeginFrame();
    EXPECT_EQ(Eval<int>("Input.touchCount"), 1);
    // The argument is an index, not a finger id: the only touch is at index 0 and has id 3.
    EXPECT_EQ(Eval<int>("Input.GetTouch(0).fingerId"), 3);
    EXPECT_EQ(Eval<float>("Input.GetTouch(0).position.y"), 20);
    // An index past the end gives a touch with finger id -1 instead of raising an error.
    EXPECT_EQ(Eval<int>("Input.GetTouch(5).fingerId"), -1);
    EXPECT_TRUE(
        Eval<bool>("Input.touches.Length == 1 and "
                   "Input.touches[0].phase == TouchPhase.Began"));
    EXPECT_EQ(Eval<float>("Input.mouseScrollDelta.y"), 2);
    EXPECT_EQ(Eval<std::string>("Input.inputString"), "hi");
    EXPECT_EQ(Eval<float>("Input.acceleration.z"), -1);
    EXPECT_TRUE(Eval<bool>("Input.deviceOrientation == DeviceOrientation.FaceUp"));
}

TEST_F(EngineClassesTest, ComponentsOfAnObjectAndOfItsChildren) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", root);
    Marker* first = root->AddComponent<Marker>();
    Marker* second = root->AddComponent<Marker>();
    // The hierarchy is root, child, deep: root carries two markers, child none and deep one.
    Marker* deep = SceneObject::Create("deep", child)->AddComponent<Marker>();
    SetGlobal(vm, "root", root);
    SetGlobal(vm, "child", child);
    // Only the object's own components count: 2, not 3 with the one on deep.
    EXPECT_EQ(Eval<int>("root:GetComponents(Marker).Length"), 2);
    // The returned array is indexed from zero, so [1] is the second marker.
    EXPECT_EQ(Eval<Marker*>("root:GetComponents(Marker)[1]"), second);
    // The search includes the object itself, so root's own marker comes before the one on deep.
    EXPECT_EQ(Eval<Marker*>("root:GetComponentInChildren(Marker)"), first);
    EXPECT_EQ(Eval<Marker*>("child:GetComponentInChildren(Marker)"), deep);
    child->SetActive(false);
    // With child inactive, the marker on deep is skipped unless the second argument asks for
    // inactive objects too.
    EXPECT_EQ(Eval<Marker*>("child:GetComponentInChildren(Marker)"), nullptr);
    EXPECT_EQ(Eval<Marker*>("child:GetComponentInChildren(Marker, true)"), deep);
    // No match gives an empty array with a Length, not nil.
    EXPECT_EQ(Eval<int>("child:GetComponents(Marker).Length"), 0);
}

TEST_F(EngineClassesTest, CameraTargetTextureAndRenderTextureAreSeenByScripts) {
    reflect::OpenScripts(vm, {"render"});
    auto* camera = SceneObject::Create("camera")->AddComponent<Camera>();
    // Lives on the stack while the camera and the script refer to it by pointer, so it must
    // outlive their use of it.
    RenderTexture texture(32, 16, 24, "rt", RenderTextureFormat::RGB565);
    SetGlobal(vm, "camera", camera);
    SetGlobal(vm, "rt", &texture);
    EXPECT_TRUE(Eval<bool>("camera.targetTexture == nil"));
    Run("camera.targetTexture = rt");
    // The camera must hold this very object, not a copy made on the way through the script.
    EXPECT_EQ(camera->targetTexture(), &texture);
    EXPECT_TRUE(
        Eval<bool>("camera.targetTexture.width == 32 and camera.targetTexture.height == 16 and "
                   "rt.depth == 24 and rt.format == RenderTextureFormat.RGB565 and "
                   "RenderTextureFormat.RGBA8 ~= RenderTextureFormat.RGBAHalf"));
    // Assigning nil maps to a null pointer; it also detaches the texture before it goes out of
    // scope.
    Run("camera.targetTexture = nil");
    EXPECT_EQ(camera->targetTexture(), nullptr);
}

}  // namespace
}  // namespace engine::lua::test
