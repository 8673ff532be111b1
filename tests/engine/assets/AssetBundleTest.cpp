/*
 * Follows bundles from writing to unloading: AssetBundleWriter packs named entries into bytes,
 * AssetBundle opens those bytes from memory or from a file at an offset, and LoadAsset decodes
 * entries into typed objects. Several cases share one small sample in which a texture and a sprite
 * carry the same name. Where lifetime is tested, a Ref watches the object, because it turns empty
 * on destruction while a raw pointer would dangle. Each test gets its own Player and scratch
 * directory.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Player.h"
#include "engine/platform/ConsoleCapture.h"
#include "tests/engine/assets/AssetTestData.h"

namespace engine::test {
namespace {

// The two "icon" entries agree in name and path and differ in kind alone, so a lookup has to take
// the kind into account. The sprite also refers to its texture as "icon", its own name, and must
// still end up with the texture.
AssetBundleWriter SampleWriter() {
    AssetBundleWriter w;
    w.Add("Greeting", "Assets/Text/Greeting.txt", AssetKind::Text, std::string_view("hello"));
    const Color32 red(255, 0, 0), blue(0, 0, 255);
    w.Add("icon", "Assets/UI/icon.png", AssetKind::Texture, MakePng(2, 1, {red, blue}));
    // The rect is x 1, y 0, width 1, height 1, which picks the blue right-hand pixel of the 2 x 1
    // picture.
    w.Add("icon", "Assets/UI/icon.png", AssetKind::Sprite,
          std::string_view(R"({"texture": "icon", "rect": [1, 0, 1, 1], "pivot": [0, 1]})"));
    return w;
}

class AssetBundleTest : public ::testing::Test {
  protected:
    // The tests below count the loaded bundles exactly, so none may be left over from an earlier
    // test.
    Player player;
    TempDir dir;
};

TEST_F(AssetBundleTest, LooksUpByShortNameAndAuthoringPathWithKinds) {
    auto opened = AssetBundle::OpenFromMemory(SampleWriter().Write());
    ASSERT_TRUE(opened.bundle) << opened.error;
    AssetBundle& b = *opened.bundle;

    auto* text = b.LoadAsset<TextAsset>("Greeting");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hello");
    EXPECT_EQ(text->name(), "Greeting");
    EXPECT_EQ(b.LoadAsset<TextAsset>("Assets/Text/Greeting.txt"), text);  // same object
    EXPECT_EQ(b.LoadAsset("Greeting"), text);                             // any kind

    EXPECT_FALSE(b.LoadAsset("greeting"));             // case matters
    EXPECT_FALSE(b.LoadAsset<Texture2D>("Greeting"));  // wrong kind is not found
    EXPECT_FALSE(b.LoadAsset("missing"));
    EXPECT_TRUE(b.Contains("Assets/UI/icon.png"));
    // A folder that is merely the front part of an authoring path is no match.
    EXPECT_FALSE(b.Contains("Assets/UI"));

    // One short name, two kinds: each kind finds its own entry.
    auto* texture = b.LoadAsset<Texture2D>("icon");
    auto* sprite = b.LoadAsset<Sprite>("icon");
    ASSERT_TRUE(texture && sprite);
    EXPECT_EQ(sprite->texture(), texture);
    // The list has one item for each entry, not for each distinct name, so "icon" comes twice.
    EXPECT_EQ(b.GetAllAssetNames(), (std::vector<std::string>{"Greeting", "icon", "icon"}));
    EXPECT_EQ(b.LoadAllAssets().size(), 3u);
    EXPECT_EQ(b.LoadAllAssets(AssetKind::Sprite), (std::vector<Object*>{sprite}));
}

TEST_F(AssetBundleTest, OpensFilesAtOffsetZeroAndAfterThePrefix) {
    const auto writer = SampleWriter();
    dir.Write("plain", writer.Write());
    // The filler is kPrefixSize bytes of 0xAB, so the bundle proper begins at exactly the offset
    // passed to Open below.
    dir.Write("prefixed", writer.Write(Bytes(bundle_format::kPrefixSize, 0xAB)));

    auto plain = AssetBundle::Open(dir.File("plain"), 0);
    ASSERT_TRUE(plain.bundle) << plain.error;
    // No name was given on opening; it comes from the file name and can be replaced later with
    // SetName.
    EXPECT_EQ(plain.bundle->name(), "plain");
    auto prefixed = AssetBundle::Open(dir.File("prefixed"), bundle_format::kPrefixSize);
    ASSERT_TRUE(prefixed.bundle) << prefixed.error;
    EXPECT_EQ(prefixed.bundle->LoadAsset<TextAsset>("Greeting")->text(), "hello");

    // The wrong offset meets the prefix instead of the magic.
    EXPECT_FALSE(AssetBundle::Open(dir.File("prefixed"), 0).bundle);
    auto missing = AssetBundle::Open(dir.File("absent"));
    EXPECT_FALSE(missing.bundle);
    // The message has to name the file, or a failed open could not be traced to its path.
    EXPECT_NE(missing.error.find("absent"), std::string::npos);

    prefixed.bundle->SetName("ui_login");
    EXPECT_EQ(prefixed.bundle->name(), "ui_login");
    // Only "plain" and "prefixed" count; the two failed opens leave nothing in the list.
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 2u);
}

// Both writers get the same two entries in opposite order, and the bytes must still be equal.
TEST_F(AssetBundleTest, WriterOutputDependsOnlyOnTheEntrySet) {
    AssetBundleWriter a;
    a.Add("b", "", AssetKind::Text, std::string_view("2"));
    a.Add("a", "p/a", AssetKind::Text, std::string_view("1"));
    AssetBundleWriter b;
    b.Add("a", "p/a", AssetKind::Text, std::string_view("1"));
    b.Add("b", "", AssetKind::Text, std::string_view("2"));
    EXPECT_EQ(a.Write(), b.Write());
    // A prefix is put in front of identical bundle bytes.
    const auto prefixed = a.Write(std::size_t(18));
    EXPECT_EQ(Bytes(prefixed.begin() + 18, prefixed.end()), a.Write());

    // Name and kind together identify an entry: "a" as Text is taken even under another path,
    // while "a" as Material is free. An empty name and the kind Any are refused. These calls come
    // last because the accepted one changes what a.Write() returns.
    EXPECT_FALSE(a.Add("a", "other", AssetKind::Text, std::string_view("again")));
    EXPECT_TRUE(a.Add("a", "other", AssetKind::Material, std::string_view("{}")));
    EXPECT_FALSE(a.Add("", "", AssetKind::Text, std::string_view("x")));
    EXPECT_FALSE(a.Add("x", "", AssetKind::Any, std::string_view("x")));
}

TEST_F(AssetBundleTest, UnloadFalseKeepsTakenAssetsUnloadTrueDestroysThem) {
    const auto bytes = SampleWriter().Write();
    auto* kept = AssetBundle::OpenFromMemory(bytes).bundle;
    Ref<AssetBundle> keptBundle(kept);
    Ref<TextAsset> keptText(kept->LoadAsset<TextAsset>("Greeting"));
    Ref<Sprite> keptSprite(kept->LoadAsset<Sprite>("icon"));
    // From here on the raw pointer must not be used, since the bundle object is destroyed even
    // though its loaded assets stay.
    kept->Unload(false);
    EXPECT_FALSE(keptBundle);  // the bundle object itself is gone
    ASSERT_TRUE(keptText && keptSprite);
    EXPECT_EQ(keptText->text(), "hello");
    // The test never loaded the texture itself; it came in through the sprite and has to survive
    // with it.
    EXPECT_TRUE(keptSprite->texture());

    auto* dropped = AssetBundle::OpenFromMemory(bytes).bundle;
    Ref<TextAsset> droppedText(dropped->LoadAsset<TextAsset>("Greeting"));
    Ref<Texture2D> droppedTexture(dropped->LoadAsset<Texture2D>("icon"));
    dropped->Unload(true);
    EXPECT_FALSE(droppedText);
    EXPECT_FALSE(droppedTexture);
    EXPECT_TRUE(keptText);  // the other bundle's leftovers are untouched
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetBundleTest, DestroyingAnAssetLetsTheBundleDecodeItAgain) {
    auto* b = AssetBundle::OpenFromMemory(SampleWriter().Write()).bundle;
    Ref<TextAsset> first(b->LoadAsset<TextAsset>("Greeting"));
    // No frame runs before the check, so an asset goes at once, whereas destroying a scene object
    // waits for the end of the frame.
    Object::Destroy(first.get());
    EXPECT_FALSE(first);
    auto* second = b->LoadAsset<TextAsset>("Greeting");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text(), "hello");
}

TEST_F(AssetBundleTest, UnreadablePayloadIsNotFoundAndLoggedOnce) {
    AssetBundleWriter w;
    w.Add("broken", "", AssetKind::Texture, std::string_view("not a png"));
    auto* b = AssetBundle::OpenFromMemory(w.Write()).bundle;
    ASSERT_TRUE(b);
    // Capturing starts after the bundle is open, so the count below covers the two loads alone.
    ConsoleCapture console;
    EXPECT_FALSE(b->LoadAsset("broken"));
    EXPECT_FALSE(b->LoadAsset("broken"));
    // Both loads fail, yet one warning is expected: the failure is remembered and not reported
    // again.
    EXPECT_EQ(console.texts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(console.Contains("broken"));
}

}  // namespace
}  // namespace engine::test
