/*
 * Checks the JSON form of object trees: LoadTemplate and LoadSceneDocument build trees from text,
 * and WriteTemplate and WriteSceneDocument turn them back into it. Objects and components refer to
 * each other by ids that hold for the whole document, so a reference may point forwards, backwards
 * or into another root. Asset paths go through a resolver and a namer that the fixture installs in
 * the static TypeRegistry and removes after each test. A malformed document gives an error and no
 * tree, whereas an unknown field or an unresolved asset only logs a warning.
 */
#include "engine/serialize/Document.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Node.h"
#include "engine/platform/ConsoleCapture.h"
#include "tests/engine/serialize/TestTypes.h"

namespace engine::test {
namespace {

// Mover 10 refers to ids 2, 11 and 12, which come later in the text, and Runner 11 refers back to
// 10, so links can be filled in only once the targets exist. The "gaits" list mixes a name with a
// number, and "links" ends in a null.
constexpr const char* kHero = R"({
  "format": "template", "version": 1,
  "root": {
    "id": 1, "name": "Hero", "layer": 3, "tag": "Player",
    "node": {"type": "Node", "fields": {"localPosition": [1, 2, 3], "localRotation": [0, 90, 0],
                                        "localScale": [2, 2, 2]}},
    "components": [{
      "type": "Mover", "id": 10, "enabled": false,
      "fields": {
        "flag": true, "count": -7, "big": 9007199254740993, "speed": 2.5, "precise": 0.1,
        "label": "h\u00e9llo", "gait": "Run", "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
        "turn": [0, 0.6, 0, 0.8], "tint": [1, 0.5, 0.25], "tint32": "#FF800040",
        "area": [0, 1, 10, 20], "numbers": [1, 2, 3], "path": [[0, 0, 0], [1, 1, 1]],
        "gaits": ["Walk", 5], "target": {"ref": 2}, "partner": {"ref": 11},
        "links": [{"ref": 11}, {"ref": 12}, null], "icon": {"asset": "tex/hero.png"},
        "secret": 42
      }
    }],
    "children": [{
      "id": 2, "name": "Weapon", "active": false,
      "components": [
        {"type": "Runner", "id": 11, "fields": {"stamina": 3, "speed": 9, "partner": {"ref": 10}}},
        {"type": "Health", "id": 12, "fields": {"hp": 5, "owner": {"ref": 11}}}
      ]
    }]
  }
})";

class DocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Console::SetEcho(false);
        RegisterTestTypes();
        textures_.emplace("tex/hero.png", std::make_unique<TestTexture>("hero"));
        // An unknown path gives an empty reference, which leaves the field empty. The textures
        // stay owned by the fixture; a loaded tree only refers to them.
        TypeRegistry::SetAssetResolver([this](std::string_view, std::string_view path) {
            auto it = textures_.find(std::string(path));
            return it == textures_.end() ? Ref<Object>() : Ref<Object>(it->second.get());
        });
        // The inverse of the resolver: writing a tree has only the object, so its path is found by
        // comparing addresses.
        TypeRegistry::SetAssetNamer([this](const Object& asset) {
            for (const auto& [path, t] : textures_) {
                if (t.get() == &asset) return path;
            }
            // The lambda has no declared return type, so both returns must yield std::string; a
            // bare literal here would not compile.
            return std::string();
        });
    }
    void TearDown() override {
        // Both callbacks hold a pointer to this fixture, so they must be gone before it is
        // destroyed.
        TypeRegistry::SetAssetResolver(nullptr);
        TypeRegistry::SetAssetNamer(nullptr);
        Console::Reset();
    }

    // A failed load is recorded here but does not stop the test, and the returned pointer is then
    // null. Callers therefore assert on it before using the tree.
    static std::unique_ptr<SceneObject> Load(std::string_view json) {
        auto load = LoadTemplate(json);
        EXPECT_TRUE(load) << load.error;
        return std::move(load.root);
    }

    std::map<std::string, std::unique_ptr<TestTexture>> textures_;
    // Captures from construction on, so warnings logged while loading can be checked even though
    // echo is off.
    ConsoleCapture console_;
};

TEST_F(DocumentTest, LoadsEveryFieldKindAndResolvesReferences) {
    auto hero = Load(kHero);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->name(), "Hero");
    EXPECT_EQ(hero->layer(), 3);
    EXPECT_EQ(hero->tag(), "Player");
    EXPECT_EQ(hero->node()->localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(hero->node()->localEulerAngles().y, 90.0f, 1e-3f);  // three numbers: Euler degrees
    EXPECT_EQ(hero->node()->localScale(), Vector3(2, 2, 2));

    auto* m = hero->GetComponent<Mover>();
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->enabled());
    EXPECT_TRUE(m->flag);
    EXPECT_EQ(m->count, -7);
    // This is 2^53 + 1, which a double cannot hold: reading the number as floating point would
    // give a value ending in 992.
    EXPECT_EQ(m->big, 9007199254740993);
    EXPECT_EQ(m->speed, 2.5f);
    // Exact equality holds only if the value never passes through a float on the way.
    EXPECT_EQ(m->precise, 0.1);
    // In kHero the escape stands in a raw string, so the JSON parser has to decode it; here the
    // compiler does.
    EXPECT_EQ(m->label, "h\u00e9llo");
    EXPECT_EQ(m->gait, Gait::Run);
    EXPECT_EQ(m->v4, Vector4(1, 2, 3, 4));
    EXPECT_EQ(m->turn, Quaternion(0, 0.6f, 0, 0.8f));
    // The document gives three numbers, and the missing alpha becomes 1.
    EXPECT_EQ(m->tint, Color(1, 0.5f, 0.25f, 1));
    // The hex digits are read in pairs as red, green, blue and alpha: FF is 255, 80 is 128, 00 is
    // 0 and 40 is 64.
    EXPECT_EQ(m->tint32, Color32(255, 128, 0, 64));
    EXPECT_EQ(m->area, Rect(0, 1, 10, 20));
    EXPECT_EQ(m->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m->path, (std::vector<Vector3>{{0, 0, 0}, {1, 1, 1}}));
    // The second entry is the number 5 in the document, which is the value of Run.
    EXPECT_EQ(m->gaits, (std::vector<Gait>{Gait::Walk, Gait::Run}));
    EXPECT_EQ(m->secret(), 42);
    EXPECT_EQ(m->icon.get(), textures_["tex/hero.png"].get());

    SceneObject* weapon = hero->Find("Weapon");
    ASSERT_TRUE(weapon);
    EXPECT_FALSE(weapon->activeSelf());
    auto* runner = weapon->GetComponent<Runner>();
    auto* health = weapon->GetComponent<Health>();
    ASSERT_TRUE(runner && health);
    EXPECT_EQ(runner->speed, 9.0f);  // a base field, through Base<Mover>()
    EXPECT_EQ(runner->stamina, 3.0f);
    EXPECT_EQ(m->target.get(), weapon);
    EXPECT_EQ(m->partner.get(), runner);
    EXPECT_EQ(runner->partner.get(), m);  // a reference backwards
    EXPECT_EQ(health->owner.get(), runner);
    ASSERT_EQ(m->links.size(), 3u);
    EXPECT_EQ(m->links[0].get(), runner);
    EXPECT_EQ(m->links[1].get(), health);
    // A null in the list keeps its place as an empty reference, so the later indexes do not shift.
    EXPECT_FALSE(m->links[2]);
}

TEST_F(DocumentTest, WriteThenLoadGivesAnEqualTree) {
    auto first = Load(kHero);
    std::string written = WriteTemplate(*first);
    auto second = Load(written);
    ASSERT_TRUE(second);
    // The written text is compared with a second writing and not with kHero, whose layout and
    // choice of forms the writer need not repeat.
    EXPECT_EQ(WriteTemplate(*second), written);

    // The canonical text could hide a lost value; check a few on the reloaded tree.
    auto* m = second->GetComponent<Mover>();
    SceneObject* weapon = second->Find("Weapon");
    ASSERT_TRUE(m && weapon);
    EXPECT_EQ(m->partner.get(), weapon->GetComponent<Runner>());
    EXPECT_EQ(m->precise, 0.1);
    EXPECT_EQ(m->turn, Quaternion(0, 0.6f, 0, 0.8f));
    // The document gave this rotation as Euler degrees; after the round trip it must still be the
    // same quaternion.
    EXPECT_EQ(second->node()->localRotation(), first->node()->localRotation());
    EXPECT_EQ(m->icon.get(), textures_["tex/hero.png"].get());
    EXPECT_FALSE(m->enabled());
    EXPECT_NE(written.find(R"("gait": "Run")"), std::string::npos);  // enums by name
    EXPECT_NE(written.find(R"("tint32": "#FF800040")"), std::string::npos);
}

TEST_F(DocumentTest, EnumsReadFromNamesOrNumbersAndWriteNamesWhenKnown) {
    // The value is raw JSON, so a name carries its own quotes, and written is the text expected
    // after the key when the tree is saved.
    struct Case {
        const char* value;
        Gait expected;
        const char* written;
    };
    // The number 5 comes back as "Run", while 3 has no registered name and survives as a plain
    // number in both directions.
    for (const Case& c :
         {Case{R"("Walk")", Gait::Walk, R"("Walk")"}, Case{"1", Gait::Walk, R"("Walk")"},
          Case{"5", Gait::Run, R"("Run")"}, Case{"3", Gait(3), "3"}}) {
        // Format, version, ids and object names are all left out, which the loader accepts.
        std::string doc =
            std::string(R"({"root": {"components": [{"type": "Mover", "fields": {"gait": )") +
            c.value + "}}]}}";
        auto root = Load(doc);
        ASSERT_TRUE(root) << c.value;
        EXPECT_EQ(root->GetComponent<Mover>()->gait, c.expected) << c.value;
        EXPECT_NE(WriteTemplate(*root).find(std::string(R"("gait": )") + c.written),
                  std::string::npos)
            << c.value;
    }
}

TEST_F(DocumentTest, UnknownFieldsAreSkippedWithAWarning) {
    auto root = Load(R"({"root": {"name": "A", "components": [
        {"type": "Health", "fields": {"hp": 7, "shield": 3}}]}})");
    ASSERT_TRUE(root);
    // The known field beside the unknown one is still read.
    EXPECT_EQ(root->GetComponent<Health>()->hp, 7);
    EXPECT_TRUE(console_.Contains("unknown field \"shield\""));
}

TEST_F(DocumentTest, UnresolvedAssetsStayEmptyWithAWarning) {
    // This takes out the resolver installed by SetUp, for this test only, as the next SetUp
    // installs it again.
    TypeRegistry::SetAssetResolver(nullptr);  // the default: no asset layer
    auto root = Load(
        R"({"root": {"components": [{"type": "Mover", "fields": {"icon": {"asset": "a.png"}}}]}})");
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->GetComponent<Mover>()->icon);
    EXPECT_TRUE(console_.Contains("\"a.png\""));
}

TEST_F(DocumentTest, FallbackResolversAnswerWhatTheInstalledOneDoesNotWhileSubscribed) {
    // This texture is not in the fixture's map, so the installed resolver cannot answer for it.
    TestTexture other("other");
    std::vector<std::string> asked;
    auto fallback =
        TypeRegistry::AddFallbackAssetResolver([&](std::string_view, std::string_view path) {
            // The list shows which paths get as far as the fallback.
            asked.emplace_back(path);
            return path == "b.png" ? Ref<Object>(&other) : Ref<Object>();
        });
    const std::string json =
        R"({"root": {"components": [{"type": "Mover", "fields": {"icon": {"asset": "tex/hero.png"}}},)"
        R"({"type": "Mover", "fields": {"icon": {"asset": "b.png"}}}]}})";
    auto root = Load(json);
    ASSERT_TRUE(root);
    const auto movers = root->GetComponents<Mover>();
    EXPECT_EQ(movers[0]->icon.get(), textures_.at("tex/hero.png").get());
    EXPECT_EQ(movers[1]->icon.get(), &other);
    // The installed resolver answered for the hero texture, so only the path it did not know was
    // passed on.
    EXPECT_EQ(asked, std::vector<std::string>{"b.png"});
    fallback.Cancel();
    // The assignment destroys the first tree, so what movers holds is stale from here on. With the
    // fallback cancelled nobody answers for "b.png", yet the load itself still succeeds.
    root = Load(json);
    EXPECT_FALSE(root->GetComponents<Mover>()[1]->icon);
}

// The object "Root/Child" holds the components under test.
std::string WithComponents(const std::string& components) {
    // Child takes id 2, which the cases below use both as a clashing id and as a reference to an
    // object of the wrong kind.
    return R"({"root": {"name": "Root", "children": [{"name": "Child", "id": 2, "components": [)" +
           components + "]}]}}";
}

TEST_F(DocumentTest, ErrorsNameTheObjectComponentAndFieldAndReturnNothing) {
    struct Case {
        std::string json;
        std::vector<std::string> fragments;
    };
    // The fragments pin the parts of a message that lead to the fault: the path of object names,
    // the component type, the field and the cause. 3000000000 is above 2147483647, the largest
    // 32-bit int. The reference to 2 does resolve, but to the Child object, so it fails on its
    // type. List elements count from 0, so the "x" in [1, "x"] is element 1.
    const std::vector<Case> cases = {
        {WithComponents(R"({"type": "Nope"})"),
         {"Root/Child", "\"Nope\"", "unknown component type"}},
        {WithComponents(R"({"type": "Mover", "fields": {"speed": "fast"}})"),
         {"Root/Child", "\"Mover\"", "\"speed\"", "expected a number, got a string"}},
        {WithComponents(R"({"type": "Mover", "fields": {"label": 3}})"),
         {"\"label\"", "expected a string"}},
        {WithComponents(R"({"type": "Mover", "fields": {"count": 1.5}})"),
         {"\"count\"", "expected an integer"}},
        {WithComponents(R"({"type": "Mover", "fields": {"count": 3000000000}})"),
         {"\"count\"", "out of range"}},
        {WithComponents(R"({"type": "Mover", "fields": {"flag": 1}})"),
         {"\"flag\"", "expected a bool"}},
        {WithComponents(R"({"type": "Mover", "fields": {"target": {"ref": 99}}})"),
         {"Root/Child", "\"Mover\"", "\"target\"", "dangling reference", "99"}},
        {WithComponents(R"({"type": "Mover", "fields": {"partner": {"ref": 2}}})"),
         {"\"partner\"", "is a SceneObject, not a Mover"}},
        {WithComponents(R"({"type": "Mover", "fields": {"gait": "Fly"}})"),
         {"\"gait\"", "\"Fly\""}},
        {WithComponents(R"({"type": "Mover", "fields": {"v3": [1, 2]}})"), {"\"v3\"", "3 numbers"}},
        {WithComponents(R"({"type": "Mover", "fields": {"tint32": "#12"}})"),
         {"\"tint32\"", "#RRGGBB"}},
        {WithComponents(R"({"type": "Mover", "fields": {"numbers": [1, "x"]}})"),
         {"\"numbers\"", "element 1"}},
        {WithComponents(R"({"type": "Health", "id": 2})"), {"Root/Child", "id 2 is used twice"}},
        {WithComponents(R"({"type": "Node"})"), {"\"Node\"", "belongs in \"node\""}},
        {WithComponents(R"({"fields": {}})"), {"Root/Child", "needs a \"type\""}},
        {R"({"root": {"name": "R", "node": {"type": "Spinner"}}})",
         {"\"R\"", "unknown node type \"Spinner\""}},
        {R"({"root": {"name": "R", "node": {"type": "Health"}}})",
         {"\"Health\" is not a node type"}},
        {R"({"root": {"name": "R", "layer": 40}})", {"\"R\"", "layer"}},
        {R"({"format": "scene", "roots": []})", {"expected a \"template\""}},
        {R"({"root": )", {"invalid JSON"}},
        {R"({})", {"needs a \"root\""}},
    };
    for (const Case& c : cases) {
        // The second argument names the document, and the error has to carry it in each case.
        TemplateLoad load = LoadTemplate(c.json, "hero.json");
        // A fault deep in the tree must not hand back the part that was already built.
        EXPECT_FALSE(load.root) << c.json;
        EXPECT_NE(load.error.find("hero.json"), std::string::npos) << load.error;
        for (const auto& fragment : c.fragments)
            EXPECT_NE(load.error.find(fragment), std::string::npos)
                << load.error << "\nmissing: " << fragment;
    }
}

TEST_F(DocumentTest, SceneDocumentsHoldSeveralRootsWithReferencesAcrossThem) {
    // Health in the first root refers to id 5 in the second, so references can be settled only
    // after both roots have been built.
    auto load = LoadSceneDocument(R"({"format": "scene", "roots": [
        {"name": "A", "components": [{"type": "Health", "fields": {"owner": {"ref": 5}}}]},
        {"name": "B", "components": [{"type": "Mover", "id": 5}]}]})");
    ASSERT_TRUE(load.ok()) << load.error;
    ASSERT_EQ(load.roots.size(), 2u);
    EXPECT_EQ(load.roots[0]->GetComponent<Health>()->owner.get(),
              load.roots[1]->GetComponent<Mover>());

    // The writer gets plain pointers while load.roots keeps ownership. Both roots go into one call
    // so that the reference between them stays inside the document.
    std::string written = WriteSceneDocument({load.roots[0].get(), load.roots[1].get()});
    auto again = LoadSceneDocument(written);
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_EQ(WriteSceneDocument({again.roots[0].get(), again.roots[1].get()}), written);
}

}  // namespace
}  // namespace engine::test
