/*
 * Checks how each kind of payload becomes an asset object, and which payloads are refused. A test
 * adds entries to the writer, opens the result as a bundle in memory and loads from it by name or
 * path, so references between entries are resolved as well. A refused payload gives a null asset
 * and leaves the other entries of its bundle loadable. Pictures and sounds are built by helpers,
 * the document kinds are short JSON texts, and the font comes from the system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/Modules.h"
#include "engine/assets/AnimationClip.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TimelineAsset.h"
#include "engine/assets/VideoClip.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/text/TrueTypeFont.h"
#include "tests/engine/assets/AssetTestData.h"

#include <nlohmann/json.hpp>

namespace engine::test {
namespace {

// Decoding goes through a real bundle, as the runtime's loads do.
class AssetKindsTest : public ::testing::Test {
  protected:
    AssetKindsTest() { Console::SetEcho(false); }  // unreadable payloads warn
    // The echo setting is shared console state, so it is put back for the tests that follow.
    ~AssetKindsTest() override { Console::Reset(); }
    // Opens a new bundle from what the writer holds at that moment, so every Add has to come
    // first. Tests that load several assets keep the one reference, since a second call would open
    // another bundle with its own objects.
    AssetBundle& Bundle() {
        auto opened = AssetBundle::OpenFromMemory(writer.Write());
        EXPECT_TRUE(opened.bundle) << opened.error;
        return *opened.bundle;
    }
    // Clearing the writer first gives each call a bundle with the single entry x, so an earlier
    // payload cannot be loaded by mistake.
    template <class T>
    T* Load(AssetKind kind, std::string_view payload) {
        writer = {};
        writer.Add("x", "", kind, payload);
        return Bundle().LoadAsset<T>("x");
    }

    Player player;
    AssetBundleWriter writer;
};

TEST_F(AssetKindsTest, PngDecodesToRgbaRowsBottomUp) {
    const Color32 red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255, 128), white(255, 255, 255);
    writer.Add("img", "", AssetKind::Texture, MakePng(2, 2, {red, green, blue, white}));
    auto* t = Bundle().LoadAsset<Texture2D>("img");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->GetPixel(0, 1), red);  // the top row of the picture is the last row
    EXPECT_EQ(t->GetPixel(1, 1), green);
    EXPECT_EQ(t->GetPixel(0, 0), blue);
    EXPECT_EQ(t->GetPixel(1, 0), white);
    // x = 2 is past the last column of a picture 2 wide; the answer is a default colour, not a
    // neighbouring pixel.
    EXPECT_EQ(t->GetPixel(2, 0), Color32());
}

TEST_F(AssetKindsTest, SpriteMetadataAndItsChecks) {
    writer.Add("atlas", "Assets/atlas.png", AssetKind::Texture,
               MakePng(4, 2, std::vector<Color32>(8, Color32(1, 2, 3))));
    writer.Add("whole", "", AssetKind::Sprite, std::string_view(R"({"texture": "atlas"})"));
    // The rect starts at x = 2 of a texture 4 wide, so its left edge in texture coordinates is 2/4
    // = 0.5.
    writer.Add("part", "", AssetKind::Sprite,
               std::string_view(R"({"texture": "Assets/atlas.png", "rect": [2, 0, 2, 2],
                   "pivot": [0, 1], "border": [1, 0, 1, 0], "pixelsPerUnit": 32})"));
    // 3 + 2 = 5 runs past the width of 4, so the sprite is refused rather than clipped.
    writer.Add("outside", "", AssetKind::Sprite,
               std::string_view(R"({"texture": "atlas", "rect": [3, 0, 2, 2]})"));
    writer.Add("orphan", "", AssetKind::Sprite, std::string_view(R"({"texture": "nope"})"));
    writer.Add("shape", "", AssetKind::Sprite,
               std::string_view(R"({"texture": "atlas", "rect": 5})"));
    auto& b = Bundle();

    auto* whole = b.LoadAsset<Sprite>("whole");
    ASSERT_TRUE(whole);
    // Without a rect the sprite covers the whole texture, 4 wide, and the pivot falls in the
    // middle.
    EXPECT_EQ(whole->rect().width, 4);
    EXPECT_EQ(whole->pivot().x, 0.5f);
    auto* part = b.LoadAsset<Sprite>("part");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->texture(), whole->texture());  // one texture object for both
    EXPECT_EQ(part->rect().x, 2);
    EXPECT_EQ(part->pivot().y, 1);
    EXPECT_EQ(part->border().x, 1);
    EXPECT_EQ(part->pixelsPerUnit(), 32);
    EXPECT_EQ(part->outerUV().x, 0.5f);
    EXPECT_FALSE(b.LoadAsset("outside"));
    EXPECT_FALSE(b.LoadAsset("orphan"));
    EXPECT_FALSE(b.LoadAsset("shape"));
}

// Length is frames over rate: 11025 / 22050 gives 0.5 s and 4800 / 48000 gives 0.1 s. A frame
// holds one sample for each channel, so the stereo clip counts 11025, not 22050.
TEST_F(AssetKindsTest, WavHeadersGiveLengthChannelsFrequencySamples) {
    struct Case {
        const char* label;
        WavShape shape;
    } cases[] = {
        {"pcm16 stereo", {1, 2, 22050, 16, 11025, 1, true}},
        {"pcm8 mono", {1, 1, 8000, 8, 16000, 1, false}},
        {"float", {3, 1, 48000, 32, 4800, 1, true}},
        {"extensible pcm24", {0xFFFE, 6, 44100, 24, 44100, 1, true}},
    };
    for (const auto& c : cases) {
        writer = {};
        writer.Add("clip", "", AssetKind::AudioClip, MakeWav(c.shape));
        auto* clip = Bundle().LoadAsset<AudioClip>("clip");
        ASSERT_TRUE(clip) << c.label;
        EXPECT_EQ(clip->name(), "clip");
        EXPECT_EQ(clip->channels(), c.shape.channels) << c.label;
        EXPECT_EQ(clip->frequency(), int(c.shape.rate)) << c.label;
        EXPECT_EQ(clip->samples(), c.shape.frames) << c.label;
        EXPECT_FLOAT_EQ(clip->length(), float(c.shape.frames) / float(c.shape.rate)) << c.label;
    }
}

TEST_F(AssetKindsTest, BadAudioIsRefused) {
    // A frame is 2 channels of 2 bytes, so the 40 bytes cut off equal 10 of the 100 frames.
    Bytes cutData = MakeWav({1, 2, 22050, 16, 100, 1, false});
    cutData.resize(cutData.size() - 40);  // a data chunk longer than the file keeps its length
    writer.Add("cut", "", AssetKind::AudioClip, cutData);
    writer.Add("adpcm", "", AssetKind::AudioClip, MakeWav({0xFFFE, 1, 8000, 4, 10, 2, false}));
    // The length is frames over rate, so a rate of 0 would divide by zero.
    writer.Add("norate", "", AssetKind::AudioClip, MakeWav({1, 1, 0, 16, 10, 1, false}));
    writer.Add("ogg", "", AssetKind::AudioClip, std::string_view("OggS but nothing after"));
    writer.Add("noise", "", AssetKind::AudioClip, std::string_view("neither"));
    auto& b = Bundle();
    auto* cut = b.LoadAsset<AudioClip>("cut");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->samples(), 100);  // the mixer plays it as silence of that length
    for (const char* name : {"adpcm", "norate", "ogg", "noise"})
        EXPECT_FALSE(b.LoadAsset(name)) << name;
}

// Material and shader both set _Amount, to 0.25 and 1, and both set a render queue, 3100 and 3000;
// each object must give back its own value.
TEST_F(AssetKindsTest, MaterialAndShaderParametersByName) {
    writer.Add("icons", "Assets/icons.png", AssetKind::Texture, MakePng(1, 1, {Color32()}));
    writer.Add("gray", "", AssetKind::Material,
               std::string_view(R"({"shader": "UI/Gray", "renderQueue": 3100,
                   "floats": {"_Amount": 0.25}, "colors": {"_Color": [1, 0.5, 0, 1]},
                   "vectors": {"_Offset": [2, 3]},
                   "textures": {"_MainTex": "Assets/icons.png", "_Mask": "elsewhere"}})"));
    writer.Add("UI/Gray", "", AssetKind::Shader,
               std::string_view(R"({"renderQueue": 3000, "floats": {"_Amount": 1}})"));
    // A wrong type counts as much as broken JSON: an array in place of a number, or a number in
    // place of a name, refuses the whole asset.
    writer.Add("badShape", "", AssetKind::Material,
               std::string_view(R"({"floats": {"_Bad": [1]}})"));
    writer.Add("badShader", "", AssetKind::Material, std::string_view(R"({"shader": 3})"));
    writer.Add("badJson", "", AssetKind::Shader, std::string_view("[1, 2"));
    auto& b = Bundle();

    auto* m = b.LoadAsset<Material>("gray");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name(), "gray");
    EXPECT_EQ(m->shaderName(), "UI/Gray");
    EXPECT_EQ(m->renderQueue(), 3100);
    EXPECT_EQ(m->GetFloat("_Amount"), 0.25f);
    EXPECT_EQ(m->color().g, 0.5f);
    EXPECT_EQ(m->GetVector("_Offset").y, 3);
    // The material gives this texture by path and the test fetches it by name; both lead to one
    // object.
    EXPECT_EQ(m->mainTexture(), b.LoadAsset<Texture>("icons"));
    EXPECT_FALSE(m->GetTexture("_Mask"));  // not loaded anywhere: left unset

    auto* s = b.LoadAsset<Shader>("UI/Gray");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), "UI/Gray");
    EXPECT_EQ(s->renderQueue(), 3000);
    EXPECT_EQ(s->defaults().GetFloat("_Amount"), 1);

    for (const char* bad : {"badShape", "badShader", "badJson"}) {
        EXPECT_FALSE(b.LoadAsset(bad)) << bad;
    }
}

// The template names its texture by a path that exists only in the atlas bundle, so the lookup has
// to reach beyond the template's own bundle. The atlas is opened first and stays open until the
// instance is checked.
TEST_F(AssetKindsTest, TemplatesLoadDetachedAndResolveAssetsInOpenBundles) {
    app::InstallHostModules();
    AssetBundleWriter atlas;
    atlas.Add("hero", "ui/hero.png", AssetKind::Texture, MakePng(2, 2, std::vector<Color32>(4)));
    auto* atlasBundle = AssetBundle::OpenFromMemory(atlas.Write()).bundle;
    ASSERT_TRUE(atlasBundle);

    writer.Add("UI_Hero", "Assets/Prefabs/UI_Hero.prefab", AssetKind::Template,
               std::string_view(R"({"root": {"name": "UI_Hero", "components": [{"type": "RawImage",
                   "fields": {"texture": {"asset": "ui/hero.png", "type": "Texture"}}}]}})"));
    writer.Add("Broken", "", AssetKind::Template, std::string_view(R"({"root": {"name": 5}})"));
    auto& b = Bundle();
    auto* tpl = b.LoadAsset<GameObjectTemplate>("Assets/Prefabs/UI_Hero.prefab");
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl->root().name(), "UI_Hero");
    EXPECT_FALSE(tpl->root().scene());  // detached: nothing of it runs
    SceneObject* instance = tpl->Instantiate();
    ASSERT_TRUE(instance);
    auto* image = instance->GetComponent<RawImage>();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->texture(), atlasBundle->LoadAsset<Texture>("hero"));
    EXPECT_FALSE(b.LoadAsset("Broken"));
}

// These kinds offer some fields through methods and keep the whole JSON in the document, where
// curves and tracks are checked.
TEST_F(AssetKindsTest, DocumentKindsKeepTheirJson) {
    auto* video =
        Load<VideoClip>(AssetKind::VideoClip, R"({"file": "video/intro.mp4", "width": 640})");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->file(), "video/intro.mp4");
    EXPECT_EQ(video->width(), 640);
    // A width without a file leaves nothing to play, so the clip is refused.
    EXPECT_FALSE(Load<VideoClip>(AssetKind::VideoClip, R"({"width": 640})"));

    auto* clip =
        Load<AnimationClip>(AssetKind::AnimationClip,
                            R"({"length": 1.5, "frameRate": 30, "loop": true, "curves": []})");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->length(), 1.5f);
    EXPECT_TRUE(clip->loop());
    EXPECT_TRUE(clip->document().root().contains("curves"));
    EXPECT_FALSE(Load<AnimationClip>(AssetKind::AnimationClip, R"({"frameRate": 0})"));

    auto* timeline = Load<TimelineAsset>(AssetKind::Timeline, R"({"tracks": [1, 2]})");
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->document().root()["tracks"].size(), 2u);
}

TEST_F(AssetKindsTest, FontBytesMakeTheTextLayoutFace) {
    // This check stands before the skip so that it also runs on machines without the font below.
    EXPECT_FALSE(Load<FontAsset>(AssetKind::Font, "not a font at all"));
    const std::filesystem::path ttf = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(ttf)) GTEST_SKIP() << "no system TrueType font to read";
    std::ifstream in(ttf, std::ios::binary);
    // The stream iterator copies bytes as they are; formatted reading would skip whitespace bytes
    // and damage the font.
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    auto* font = Load<FontAsset>(AssetKind::Font, bytes);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->TypeName(), "Font");
    // The asset hands out the raw bytes and the layout face is built from them, so what loads as a
    // font must also parse here.
    const auto face = TrueTypeFont::FromBytes(font->bytes(), font->name());
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->HasCharacter(U'A'));
}

}  // namespace
}  // namespace engine::test
