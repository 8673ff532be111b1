/*
 * Draws real frames through the GL renderer in a headless context and reads the pixels back. Most
 * tests build a small scene on the fixture's canvas or with a camera, run Frame and compare a few
 * pixels; others drive the renderer directly with SetTarget, Clear, Draw or Blit, followed by
 * ReadPixels on the current target. Shaders are written inline as a JSON header followed by marked
 * GLSL sections, and materials refer to them by the name in that header. Errors that must appear
 * once are checked by drawing the same thing twice and counting the log lines.
 */
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "RenderTestScene.h"
#include "app/Modules.h"
#include "engine/assets/Material.h"
#include "engine/assets/PngDecoder.h"
#include "engine/assets/Shader.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/PngWriter.h"
#include "engine/serialize/Document.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/platform/TempDir.h"

namespace engine::test {
namespace {

class GlRendererTest : public RenderTestScene {};

// Builds a shader from text laid out as one JSON line, then "--- vertex" and "--- fragment"
// sections. This step does not compile the GLSL: a test below passes a broken body through it and
// gets the error when drawing. Callers hold the result while they draw, since materials name their
// shader and do not own it.
std::unique_ptr<Shader> ShaderFrom(const std::string& text) {
    std::string error;
    auto shader = Shader::FromPayload(
        "entry", {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, {}, error);
    // EXPECT and not ASSERT, because ASSERT returns from the function without a value and so needs
    // one that returns void.
    EXPECT_TRUE(shader) << error;
    return shader;
}

// The vertex stage shared by the shaders below. GLSL wants #version before any other code, so the
// raw string starts with it right away. The locations 0, 1 and 2 fix the order position, colour,
// texture coordinate; a_color is declared but not passed on, so these shaders ignore vertex
// colours.
constexpr const char* kVertex = R"(#version 300 es
uniform mat4 _ViewProjection;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
out vec2 v_uv;
void main() { gl_Position = _ViewProjection * vec4(a_position, 1.0); v_uv = a_uv; }
)";

TEST_F(GlRendererTest, HeadlessContextHasTheScreenAndReportsItsLimit) {
    EXPECT_EQ(renderer().screenWidth(), kWidth);
    EXPECT_EQ(renderer().screenHeight(), kHeight);
    // 2048 is the smallest limit an OpenGL ES 3.0 device may report.
    EXPECT_GE(renderer().maxTextureSize(), 2048);
    // Pooled buffers must obey the same limit as other textures, so the pool has to know the
    // device's value.
    EXPECT_EQ(renderer().pool().maxSide(), renderer().maxTextureSize());
    // Off-screen rectangles are refused rather than read past the target.
    Texture2D tooWide("t", kWidth + 1, 1);
    EXPECT_FALSE(renderer().ReadPixels(0, 0, tooWide));
}

// Content larger than the device allows: one error naming it, drawn as a
// texture without pixels (white), and drawing into such a target is harmless.
TEST_F(GlRendererTest, TexturesAboveTheDeviceLimitAreRefusedOnceByName) {
    const int side = renderer().maxTextureSize() + 1;
    LogLines log;
    // One texel over the limit in width but a single row high, so the test stays cheap in memory.
    Texture2D huge("hugeTexture", side, 1);
    huge.SetPixels(std::vector<Color32>(size_t(side), Color32(255, 0, 0, 255)));
    Add<RawImage>(canvas->sceneObject(), "image", 0, 0, 8, 8)->SetTexture(&huge);
    EXPECT_EQ(Frame()->GetPixel(4, 4), Color32(255, 255, 255, 255));
    // The second frame draws the same image again and must not log a second error.
    Frame();
    // Over the limit in height this time, where the texture above was over it in width.
    RenderTexture target(1, side, 0, "hugeTarget");
    // Both rounds select and clear the refused target: neither may crash, and together they may
    // log one error.
    for (int i = 0; i < 2; ++i) {
        renderer().SetTarget(&target);
        renderer().Clear(true, true, {0, 1, 0, 1});
    }
    // One line for the texture and one for the target, in the order they were first used.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("hugeTexture"), std::string::npos);
    EXPECT_NE(log.errors[1].find("hugeTarget"), std::string::npos);
    // Back to the screen before the target goes out of scope, so the renderer is not left with a
    // target that no longer exists.
    renderer().SetTarget(nullptr);
}

TEST_F(GlRendererTest, RenderTexturesKeepWhatTheirFormatHolds) {
    // 0.5 is no step of 5 or 6 bits: RGB565 rounds it, RGBA8 and RGBA16F keep it to a level.
    const Color c{0.5f, 0.3f, 0.1f, 1};
    // Computes the 8-bit value that v has after being stored in so many bits. For 0.5 in 5 bits
    // there are 31 steps: 15.5 rounds to 16, and 16 * 255 / 31 gives 132. For 0.3 in 6 bits: 18.9
    // rounds to 19 of 63, which gives 77.
    auto quantised = [](float v, int bits) {
        const int steps = (1 << bits) - 1;
        return int(std::lround(std::lround(v * float(steps)) * 255.0 / steps));
    };
    struct Case {
        RenderTextureFormat format;
        int r, g, b;
    };
    // Red tells the formats apart: 132 in RGB565 against 128 in the other two, more than the
    // tolerance of 1 used below. Green has 6 bits in RGB565, red and blue 5.
    const std::vector<Case> cases = {
        {RenderTextureFormat::RGB565, quantised(c.r, 5), quantised(c.g, 6), quantised(c.b, 5)},
        {RenderTextureFormat::RGBA8, 128, 77, 26},
        {RenderTextureFormat::RGBAHalf, 128, 77, 26},
    };
    for (const Case& k : cases) {
        RenderTexture target(4, 4, 0, "target", k.format);
        renderer().SetTarget(&target);
        renderer().Clear(true, false, c);
        Texture2D direct("direct", 4, 4);
        ASSERT_TRUE(renderer().ReadPixels(0, 0, direct));
        // And through a blit into the screen, as a camera's image reaches it.
        renderer().Blit(&target, nullptr);
        Texture2D blitted("blitted", 4, 4);
        ASSERT_TRUE(renderer().ReadPixels(0, 0, blitted));
        // And texel for texel into a texture of its size.
        RenderTexture same(4, 4, 0, "same");
        renderer().Blit(&target, &same);
        Texture2D copied("copied", 4, 4);
        ASSERT_TRUE(renderer().ReadPixels(0, 0, copied));
        for (const Texture2D* image : {&direct, &blitted, &copied}) {
            // The target was cleared to one flat colour, so one pixel stands for the whole image,
            // whether it was stretched over the screen or copied at its own size.
            const Color32 p = image->GetPixel(1, 1);
            SCOPED_TRACE(std::string(RenderTextureFormatName(k.format)) + " " + image->name());
            EXPECT_NEAR(p.r, k.r, 1);
            EXPECT_NEAR(p.g, k.g, 1);
            EXPECT_NEAR(p.b, k.b, 1);
        }
    }
    EXPECT_NE(quantised(c.r, 5), 128);  // the case above does tell the formats apart
}

// Two colour targets drawing with one depth buffer: what the first drew nearer
// hides what the second draws farther; each target alone keeps its own depth.
TEST_F(GlRendererTest, TargetsShareAGivenDepthBuffer) {
    // Corners run bottom left, top left, top right, bottom right, and the indices below split them
    // into two triangles. Coordinates are used as they are, from -1 to 1 across the target, and a
    // smaller z is nearer.
    const auto quad = [](float x0, float x1, float z, Color32 color) {
        return std::vector<RenderVertex>{{x0, -1, z, color, 0, 0},
                                         {x0, 1, z, color, 0, 1},
                                         {x1, 1, z, color, 1, 1},
                                         {x1, -1, z, color, 1, 0}};
    };
    const std::uint32_t indices[6] = {0, 1, 2, 2, 3, 0};
    const auto draw = [&](const std::vector<RenderVertex>& vertices) {
        DrawRequest r;
        r.vertices = vertices;
        r.indices = indices;
        // Without the depth test the second target's quad would cover everything, whatever the
        // shared buffer holds.
        r.depthTest = true;
        renderer().Draw(r);
    };
    const auto near = quad(-1, 0, -0.5f, {0, 0, 255, 255});  // the left half
    const auto far = quad(-1, 1, 0.5f, {255, 0, 0, 255});    // everything
    // Neither colour target has depth bits of its own; the 24 bits belong to the third texture,
    // which is passed along to both.
    RenderTexture first(8, 8, 0, "first"), second(8, 8, 0, "second"), depth(8, 8, 24, "depth");
    renderer().SetTarget(&first, &depth);
    renderer().Clear(true, true, Color(0, 0, 0, 1));
    draw(near);
    renderer().SetTarget(&second, &depth);
    // Clears the colour and keeps the depth: the near quad's values, written while drawing into
    // the first target, are what this test is about.
    renderer().Clear(true, false, Color(0, 0, 0, 1));
    draw(far);
    Texture2D shared("shared", 8, 8);
    ASSERT_TRUE(renderer().ReadPixels(0, 0, shared));
    // x = 1 lies in the left half covered by the near quad, x = 6 in the right half where the
    // depth buffer is still clear. The black is the second target's own background.
    EXPECT_EQ(shared.GetPixel(1, 4), Color32(0, 0, 0, 255));    // behind the first's quad
    EXPECT_EQ(shared.GetPixel(6, 4), Color32(255, 0, 0, 255));  // nothing nearer there

    renderer().SetTarget(&second);  // its own buffer again: no depth, every fragment passes
    renderer().Clear(true, false, Color(0, 0, 0, 1));
    draw(far);
    Texture2D own("own", 8, 8);
    ASSERT_TRUE(renderer().ReadPixels(0, 0, own));
    EXPECT_EQ(own.GetPixel(1, 4), Color32(255, 0, 0, 255));
}

// Inverts the camera's image through a material pass, then hands it on.
class InvertEffect : public Behaviour, public CameraImageEffect {
  public:
    std::string_view TypeName() const override { return "InvertEffect"; }
    Material* material = nullptr;
    // Source and destination of every call, kept to compare the pointers afterwards. The
    // temporaries go back to the pool within the frame, so they must not be read through these.
    std::vector<std::pair<RenderTexture*, RenderTexture*>> calls;
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        calls.emplace_back(source, destination);
        RenderSystem::Current()->renderer().Blit(source, destination, material, 0);
    }
};

TEST_F(GlRendererTest, CameraImageEffectsChainInComponentOrderThroughTemporaries) {
    // With _Amount at 1, abs(1 - c) is the inverse of the colour. The material sets that value, so
    // the test also shows that parameters reach a blit.
    auto shader = ShaderFrom(std::string("{\"name\": \"Test/Invert\", \"blend\": \"off\"}\n") +
                             "--- vertex Invert\n" + kVertex +
                             "--- fragment Invert\n#version 300 es\nprecision highp float;\n"
                             "uniform sampler2D _MainTex;\nuniform float _Amount;\nin vec2 v_uv;\n"
                             "out vec4 o;\nvoid main() { vec4 c = texture(_MainTex, v_uv);\n"
                             "o = vec4(abs(vec3(_Amount) - c.rgb), 1.0); }\n");
    Material invert("Test/Invert");
    invert.SetFloat("_Amount", 1);
    auto* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor({0.2f, 0.4f, 0.6f, 1});
    auto* first = camera->sceneObject()->AddComponent<InvertEffect>();
    auto* second = camera->sceneObject()->AddComponent<InvertEffect>();
    first->material = second->material = &invert;
    auto& log = renderer().log();
    // Recording must be on before the frame whose commands are examined below.
    log.SetRecording(true);

    auto screen = Frame();
    // Inverted twice: the background comes back.
    EXPECT_EQ(screen->GetPixel(3, 3), Color32(Color(0.2f, 0.4f, 0.6f, 1)));
    ASSERT_EQ(first->calls.size(), 1u);
    ASSERT_EQ(second->calls.size(), 1u);
    // What the first effect writes is the very buffer the second one reads.
    EXPECT_EQ(first->calls[0].second, second->calls[0].first);
    EXPECT_EQ(second->calls[0].second, nullptr);  // the last one writes the screen
    // Every temporary taken for the chain must be back in the pool when the frame ends, or each
    // frame would use up more of them.
    EXPECT_EQ(renderer().pool().outstanding(), 0);
    const auto blits = log.OfKind(RenderCommandKind::Blit);
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[0].shader, "Test/Invert");
    EXPECT_EQ(blits[0].targetName, "TempBuffer");
    EXPECT_EQ(blits[0].targetWidth, kWidth);
    EXPECT_EQ(blits[0].parameters.floats.at("_Amount"), 1);
    EXPECT_EQ(blits[1].targetName, "");  // the screen
    // A blit's own target switch is logged like any other: the last switch
    // before each blit names the blit's target.
    for (size_t i = 0, blit = 0; i < log.commands().size(); ++i) {
        if (log.commands()[i].kind != RenderCommandKind::Blit) continue;
        // Searches backwards from the command just before the blit: rend() - i refers to element i
        // - 1. For a blit at index 5 the search starts at 4 and goes down to 0.
        auto last = std::find_if(
            log.commands().rend() - long(i), log.commands().rend(),
            [](const RenderCommand& c) { return c.kind == RenderCommandKind::SetTarget; });
        ASSERT_NE(last, log.commands().rend());
        EXPECT_EQ(last->targetName, blits[blit++].targetName);
    }

    // With one effect left, it writes the screen directly and the background shows inverted once:
    // 0.2, 0.4, 0.6 become 0.8, 0.6, 0.4.
    second->SetEnabled(false);
    EXPECT_EQ(Frame()->GetPixel(3, 3), Color32(Color(0.8f, 0.6f, 0.4f, 1)));
    EXPECT_EQ(renderer().pool().outstanding(), 0);
}

// Whether a camera's own target or a buffer handed to RenderCamera (its
// size, not the screen's, sets the viewport and the projection).
TEST_F(GlRendererTest, CameraWithTargetTextureDrawsItsCanvasThere) {
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given ? "given buffer" : "target texture");
        RenderTexture target(16, 8, 24, "cameraTarget");
        auto* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->SetOrthographic(true);
        // The size is half the height of the view, so 4 means 8 units over 8 pixels. With the
        // target's 16 to 8 shape the view is 16 units wide, and one unit is one pixel.
        camera->SetOrthographicSize(4);
        if (!given) camera->SetTargetTexture(&target);
        camera->SetBackgroundColor({0, 0, 1, 1});
        auto* world = SceneObject::Create("World")->AddComponent<Canvas>();
        world->SetRenderMode(CanvasRenderMode::World);
        world->SetWorldCamera(camera);
        // The camera looks along +z, so from -10 it sees the canvas at z = 0.
        camera->node()->SetPosition({0, 0, -10});
        // A 4 x 4 red square in the middle of the camera's 16 x 8 view.
        Image* image = Place(world->sceneObject(), "image", -2, -2, 4, 4)
                           ->sceneObject()
                           ->AddComponent<Image>();
        image->SetColor({1, 0, 0, 1});
        // Made as a screen canvas first, it was fitted to the screen once.
        world->rectNode()->SetSizeDelta({0, 0});
        world->rectNode()->SetLocalScale({1, 1, 1});
        world->rectNode()->SetPosition({0, 0, 0});

        auto screen = Frame();
        if (given) {
            // The target is passed for this one call; the frame before it drew the same camera to
            // the screen, as the camera has no target texture of its own in this pass.
            rendering->RenderCamera(*camera, &target);
            EXPECT_EQ(camera->targetTexture(), nullptr);  // only lent for the call
        } else {
            // The fixture's screen stays black: a camera with a target texture must not draw its
            // blue background there.
            EXPECT_EQ(screen->GetPixel(8, 4), Color32(0, 0, 0, 255));  // the screen saw nothing
        }
        renderer().SetTarget(&target);
        Texture2D pixels("pixels", 16, 8);
        ASSERT_TRUE(renderer().ReadPixels(0, 0, pixels));
        int red = 0;
        for (int y = 0; y < 8; ++y) {
            // The comparison counts as 0 or 1, so the sum is the number of purely red pixels.
            for (int x = 0; x < 16; ++x) red += pixels.GetPixel(x, y) == Color32(255, 0, 0, 255);
        }
        // 4 x 4 units at one pixel per unit. The square covers x from 6 to 9 and y from 2 to 5, so
        // a projection shaped by the screen instead of the target would give another count.
        EXPECT_EQ(red, 16);
        EXPECT_EQ(pixels.GetPixel(7, 3), Color32(255, 0, 0, 255));  // in the middle
        EXPECT_EQ(pixels.GetPixel(0, 0), Color32(0, 0, 255, 255));
        // Both objects are destroyed and a frame passes before target leaves its scope, because
        // the camera may still point to it. It also keeps them out of the second pass.
        SceneObject::Destroy(camera->sceneObject());
        SceneObject::Destroy(world->sceneObject());
        player.Frame();
    }
}

// A camera above another keeps the colour below it unless it clears to its own.
TEST_F(GlRendererTest, ClearFlagsFromATemplateDecideWhatACameraAboveKeeps) {
    // The templates below name "Camera" as a component type, which has to be registered before
    // they can be loaded.
    app::InstallHostModules();
    for (const char* flags : {"SolidColor", "Depth", "Nothing"}) {
        SCOPED_TRACE(flags);
        auto load = LoadTemplate(std::string(R"({"root": {"name": "cameras", "children": [
            {"name": "back", "components": [{"type": "Camera",
             "fields": {"depth": 0, "backgroundColor": [1, 0, 0, 1]}}]},
            {"name": "front", "components": [{"type": "Camera",
             "fields": {"depth": 1, "backgroundColor": [0, 0, 1, 1], "clearFlags": ")") +
                                 flags + R"("}}]}]}})");
        ASSERT_TRUE(load) << load.error;
        // Loading alone gives a detached tree; Place moves it into the scene, where the frame
        // finds its cameras.
        SceneObject* cameras = SceneObject::Place(std::move(load.root));
        const bool clears = std::string_view(flags) == "SolidColor";
        // The back camera, depth 0, paints red first; the front one, depth 1, has blue as its
        // background. SolidColor makes the front clear to blue, while Depth and Nothing leave the
        // red alone.
        EXPECT_EQ(Frame()->GetPixel(3, 3),
                  clears ? Color32(0, 0, 255, 255) : Color32(255, 0, 0, 255));
        // Writing the placed cameras back must give the flag by the same name it was read from.
        EXPECT_NE(WriteTemplate(*cameras).find(std::string("\"clearFlags\": \"") + flags + "\""),
                  std::string::npos);
        Object::Destroy(cameras);
        // Lets the destruction take effect, so the next pass does not draw this pass's cameras
        // too.
        player.Frame();
    }
}

TEST_F(GlRendererTest, AReplacementShaderDrawsOnlyWhatCarriesItsTag) {
    // The sections shared by the two tagged shaders, which fill with the material's colour; their
    // JSON headers are put in front.
    const std::string solid = std::string("--- vertex P\n") + kVertex +
                              "--- fragment P\n#version 300 es\nprecision highp float;\n"
                              "uniform vec4 _Color;\nout vec4 o;\nvoid main() { o = _Color; }\n";
    auto opaque =
        ShaderFrom("{\"name\": \"Test/Opaque\", \"tags\": {\"RenderType\": \"Opaque\"}}\n" + solid);
    auto glass =
        ShaderFrom("{\"name\": \"Test/Glass\", \"tags\": {\"RenderType\": \"Glass\"}}\n" + solid);
    // The replacement keeps the materials' parameters; this one ignores them.
    auto ids =
        ShaderFrom(std::string("{\"name\": \"Test/Ids\", \"tags\": {\"RenderType\": \"Opaque\"}}\n"
                               "--- vertex P\n") +
                   kVertex +
                   "--- fragment P\n#version 300 es\nprecision highp float;\nout vec4 o;\n"
                   "void main() { o = vec4(0.0, 0.0, 1.0, 1.0); }\n");
    // The third material uses the built-in UI shader, so the scene also has something whose
    // RenderType does not match the replacement's.
    Material opaqueMaterial("Test/Opaque"), glassMaterial("Test/Glass"), plain("UI/Default");
    opaqueMaterial.SetColor({1, 0, 0, 1});
    glassMaterial.SetColor({0, 1, 0, 1});
    auto* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor({0, 0, 0, 1});
    // The replacement draw goes through a camera, so the canvas has to belong to it; Fit then
    // adapts the canvas to that camera before the images are placed.
    canvas->SetWorldCamera(camera);
    canvas->Fit();
    Add<Image>(canvas->sceneObject(), "opaque", 0, 0, 8, 8)->SetMaterial(&opaqueMaterial);
    Add<Image>(canvas->sceneObject(), "glass", 8, 0, 8, 8)->SetMaterial(&glassMaterial);
    Add<Image>(canvas->sceneObject(), "plain", 16, 0, 8, 8)->SetMaterial(&plain);
    Frame();
    RenderTexture target(kWidth, kHeight, 24, "ids");
    struct Case {
        std::string tag;
        Color32 opaque, glass, plain;
    };
    const Color32 blue{0, 0, 255, 255}, black{0, 0, 0, 255};
    // An element is drawn if its shader has the same value for the tag as the replacement. For
    // "RenderType" that is Opaque, so the glass and the plain image are left out. An empty tag
    // draws everything, and for "Queue" the replacement has no value, so nothing is drawn and the
    // black background remains.
    for (const Case& c : {Case{"RenderType", blue, black, black}, Case{"", blue, blue, blue},
                          Case{"Queue", black, black, black}}) {
        rendering->RenderCameraWithShader(*camera, &target, "Test/Ids", c.tag);
        renderer().SetTarget(&target);
        Texture2D pixels("pixels", kWidth, kHeight);
        ASSERT_TRUE(renderer().ReadPixels(0, 0, pixels));
        SCOPED_TRACE("tag \"" + c.tag + "\"");
        // The images are 8 pixels wide side by side, so x = 4, 12 and 20 are their middles.
        EXPECT_EQ(pixels.GetPixel(4, 4), c.opaque);
        EXPECT_EQ(pixels.GetPixel(12, 4), c.glass);
        EXPECT_EQ(pixels.GetPixel(20, 4), c.plain);
    }
    // Afterwards the materials draw with their own shaders again.
    EXPECT_EQ(Frame()->GetPixel(12, 4), Color32(0, 255, 0, 255));
}

TEST_F(GlRendererTest, BrokenAndUnknownShadersLogOnceAndDrawAsTheDefault) {
    LogLines log;
    // The payload itself is well formed, so loading succeeds; the fragment body fails when the
    // shader is compiled for drawing.
    auto broken = ShaderFrom(std::string("{\"name\": \"Test/Broken\"}\n--- vertex P\n") + kVertex +
                             "--- fragment P\n#version 300 es\nvoid main() { nonsense; }\n");
    Material brokenMaterial("Test/Broken");
    Material unknownMaterial("Test/Missing");
    Image* a = Add<Image>(canvas->sceneObject(), "a", 0, 0, 8, 8);
    Image* b = Add<Image>(canvas->sceneObject(), "b", 8, 0, 8, 8);
    a->SetMaterial(&brokenMaterial);
    b->SetMaterial(&unknownMaterial);
    a->SetColor({0, 1, 0, 1});
    b->SetColor({0, 1, 0, 1});
    // Two frames with both materials: the count of errors below would be 4 if a failed shader were
    // reported on every draw.
    Frame();
    auto screen = Frame();
    // The default shader applies the image's colour, so green shows that the element is still
    // drawn properly and not merely marked as faulty.
    EXPECT_EQ(screen->GetPixel(4, 4), Color32(0, 255, 0, 255));
    EXPECT_EQ(screen->GetPixel(12, 4), Color32(0, 255, 0, 255));
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("Shader \"Test/Broken\" pass 0"), std::string::npos);
    EXPECT_NE(log.errors[0].find("nonsense"), std::string::npos);  // the driver's log
    EXPECT_NE(log.errors[1].find("Shader \"Test/Missing\" not found"), std::string::npos);
}

TEST_F(GlRendererTest, MaterialParametersReachTheirUniformsByName) {
    // The header gives _Tint a default of white, used as long as the material has no _Tint of its
    // own.
    auto shader = ShaderFrom(std::string("{\"name\": \"Test/Bright\", \"colors\": {\"_Tint\": "
                                         "[1, 1, 1, 1]}}\n--- vertex P\n") +
                             kVertex +
                             "--- fragment P\n#version 300 es\nprecision highp float;\n"
                             "uniform float _Brightness;\nuniform vec4 _Tint;\nout vec4 o;\n"
                             "void main() { o = vec4(_Brightness * _Tint.rgb, 1.0); }\n");
    Material m("Test/Bright");
    m.SetFloat("_Brightness", 0.5f);
    Image* image = Add<Image>(canvas->sceneObject(), "image", 0, 0, kWidth, kHeight);
    image->SetMaterial(&m);
    EXPECT_NEAR(Frame()->GetPixel(1, 1).r, 128, 1);  // the tint is the shader's default
    m.SetColor("_Tint", {0, 1, 0, 1});
    // With a green tint the red becomes 0.5 * 0 and the green 0.5 * 1, about 128. The parameter
    // was changed after a frame had already been drawn, so it must be read anew for the next.
    const Color32 p = Frame()->GetPixel(1, 1);
    EXPECT_EQ(p.r, 0);
    EXPECT_NEAR(p.g, 128, 1);
}

// A mat4 uniform reads the material's matrix (16 numbers column after column in
// documents), else the shader's default, else the identity.
TEST_F(GlRendererTest, MatrixUniformsComeFromTheMaterialTheShaderOrTheIdentity) {
    // The shader multiplies the matrix by pure red, so the colour drawn is the first column of the
    // matrix, plus the first three rows of its last column, which are zero in this test.
    const std::string body =
        "--- vertex P\n" + std::string(kVertex) +
        "--- fragment P\n#version 300 es\nprecision highp float;\n"
        "uniform mat4 _ColorMatrix;\nout vec4 o;\n"
        "void main() { o = vec4((_ColorMatrix * vec4(1.0, 0.0, 0.0, 1.0)).rgb, 1.0); }\n";
    auto plain = ShaderFrom("{\"name\": \"Test/Matrix\"}\n" + body);
    // The first four numbers are column 0, here (0, 0, 1, 0), so red goes to blue. The matrix is
    // symmetric; the toGreen matrix below is the one that would expose swapped rows and columns.
    auto withDefault = ShaderFrom(
        "{\"name\": \"Test/MatrixDefault\", \"matrices\": {\"_ColorMatrix\": "
        "[0,0,1,0, 0,1,0,0, 1,0,0,0, 0,0,0,1]}}\n" +
        body);
    Material identity("Test/Matrix");
    Image* image = Add<Image>(canvas->sceneObject(), "image", 0, 0, kWidth, kHeight);
    image->SetMaterial(&identity);
    EXPECT_EQ(Frame()->GetPixel(1, 1), Color32(255, 0, 0, 255));
    Material fromShader("Test/MatrixDefault");
    image->SetMaterial(&fromShader);
    EXPECT_EQ(Frame()->GetPixel(1, 1), Color32(0, 0, 255, 255));  // red moved to blue
    Matrix4x4 toGreen = Matrix4x4::zero;
    toGreen.m[1] = 1;  // column 0, row 1: red feeds green
    toGreen.m[15] = 1;
    fromShader.SetMatrix("_ColorMatrix", toGreen);
    EXPECT_EQ(Frame()->GetPixel(1, 1), Color32(0, 255, 0, 255));
    // A copied material must take the matrix along and not fall back to the shader's default.
    EXPECT_EQ(Material::CopyOf(fromShader)->GetMatrix("_ColorMatrix").m, toGreen.m);
}

// Two- and three-component uniforms take the first components of a vector or
// a colour; a parameter of a type that cannot reach its uniform is reported
// once per shader and name.
TEST_F(GlRendererTest, VectorUniformsOfEverySizeAndMismatchedTypesWarnOnce) {
    auto shader = ShaderFrom(std::string("{\"name\": \"Test/Vectors\"}\n--- vertex P\n") + kVertex +
                             "--- fragment P\n#version 300 es\nprecision highp float;\n"
                             "uniform vec2 _Offset;\nuniform vec3 _Tint;\nout vec4 o;\n"
                             "void main() { o = vec4(_Offset.x, _Tint.y, _Offset.y + _Tint.z, "
                             "1.0); }\n");
    Material m("Test/Vectors");
    // The shader reads x = 1 as red and y = 0.5 as part of blue. The nines lie beyond the
    // uniforms' sizes or in the unread red; if one reached blue, it would saturate to 255 instead
    // of about 128.
    m.SetVector("_Offset", {1, 0.5f, 9, 9});
    m.SetColor("_Tint", {9, 1, 0, 9});
    Image* image = Add<Image>(canvas->sceneObject(), "image", 0, 0, kWidth, kHeight);
    image->SetMaterial(&m);
    const Color32 p = Frame()->GetPixel(1, 1);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 255);
    EXPECT_NEAR(p.b, 128, 1);

    std::vector<std::string> warnings;
    // The sink lasts as long as the subscription, so it is kept in a variable until the warnings
    // are counted.
    Subscription sink = Console::AddSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    Material floatOnly("Test/Vectors");
    // A single float cannot fill the vec2 uniform _Offset, and this is what must be reported, once
    // over the two frames.
    floatOnly.SetFloat("_Offset", 1);
    image->SetMaterial(&floatOnly);
    Frame();
    Frame();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Test/Vectors"), std::string::npos);
    EXPECT_NE(warnings[0].find("_Offset"), std::string::npos);
}

TEST_F(GlRendererTest, ScreenshotsDecodeToTheScreenAndAFailedOneKeepsTheOldFile) {
    // A small red corner at the bottom left, so that an image written upside down can be
    // recognised.
    Add<Image>(canvas->sceneObject(), "corner", 0, 0, 4, 2)->SetColor({1, 0, 0, 1});
    Frame();
    const engine::testing::TempDir temp;
    const std::filesystem::path& dir = temp.path();
    const std::string path = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(rendering->WriteScreenshot(path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto image = PngDecoder::Decode(bytes, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, kWidth);
    EXPECT_EQ(image->height, kHeight);
    // Files run top down: the red corner is in the last rows.
    const size_t bottomLeft = size_t(kHeight - 1) * kWidth * 4;
    EXPECT_EQ(image->rgba[bottomLeft], 255);
    EXPECT_EQ(image->rgba[0], 0);

    // A directory where the file would go: nothing is written, the old file stays.
    std::filesystem::create_directories(dir / "blocked.png");
    EXPECT_FALSE(rendering->WriteScreenshot((dir / "blocked.png").string(), error));
    EXPECT_NE(error.find("blocked.png"), std::string::npos);
    // Without write permission on the folder no file can be created in it or renamed there, though
    // the existing screenshot could still be opened.
    std::filesystem::permissions(
        dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Asks the system whether the restriction really holds for this user, instead of assuming it
    // from the permission bits.
    const bool enforced = ::access(dir.c_str(), W_OK) != 0;  // root writes anyway
    if (enforced) {
        EXPECT_FALSE(rendering->WriteScreenshot(path, error));
    }
    // Needed for the steps below, which create entries in the folder again, and for removing the
    // temporary directory at the end.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
    // Root included: the temporary name taken by a directory fails the write.
    const auto taken = dir / ("shot.png.tmp" + std::to_string(::getpid()));
    std::filesystem::create_directories(taken);
    EXPECT_FALSE(rendering->WriteScreenshot(path, error));
    EXPECT_NE(error.find("shot.png"), std::string::npos);
    std::filesystem::remove(taken);
    EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
    // The two entries are shot.png and the directory blocked.png.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);  // no leftovers
}

}  // namespace
}  // namespace engine::test
