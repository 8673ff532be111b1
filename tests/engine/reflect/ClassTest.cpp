// One description read from both sides: documents through the type registry,
// scripts through a machine that replays it.

#include "engine/reflect/Class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/describe/CoreModule.h"
#include "engine/math/describe/MathModule.h"
#include "engine/reflect/Module.h"
#include "engine/serialize/Document.h"
#include "tests/engine/lua/LuaTestSupport.h"

namespace engine::reflect::test {
namespace {

// The values start at 1, so a script that reads 2 for Fast sees the declared value and not a
// position in the list.
enum class Mode { Slow = 1, Fast = 2 };

// Its members are marked differently in Describe, so one class can show what reaches documents,
// scripts or both.
class Gauge : public Behaviour {
  public:
    std::string_view TypeName() const override { return "Gauge"; }
    int level = 1;             // documents and scripts
    std::string secret = "s";  // documents only
    int scratch = 0;           // scripts only
    Mode mode = Mode::Slow;
    // Both overloads change level, so results build on earlier calls in the same test.
    int Add(int a) { return level += a; }
    int Add(int a, int b) { return level += a * b; }
};

// Described derived-first: the base must still be bound before it.
class Dial : public Gauge {
  public:
    std::string_view TypeName() const override { return "Dial"; }
    int Turns() const { return level * 10; }
};

// A plain record, not a component: scripts create it through New and reach it under Track as well.
struct Stop {
    int at = 0;
};

class Track : public Behaviour {
  public:
    std::string_view TypeName() const override { return "Track"; }
};

void Describe() {
    Class<Dial, Use::Both>("Dial").Base<Gauge>().Property("turns", &Dial::Turns);
    // A field without a mark of its own follows the class's Use::Both; Saved and Scripted narrow
    // it. The casts select one overload of Add, since the bare name would be ambiguous.
    Class<Gauge, Use::Both>("Gauge")
        .Base<Behaviour>()
        .Field("level", &Gauge::level)
        .Field<Use::Saved>("secret", &Gauge::secret)
        .Field<Use::Scripted>("scratch", &Gauge::scratch)
        .Field("mode", &Gauge::mode)
        .Method("Add", static_cast<int (Gauge::*)(int)>(&Gauge::Add))
        .Method("Add", static_cast<int (Gauge::*)(int, int)>(&Gauge::Add))
        .Enum<Mode>("Mode", {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}}, Scope::AlsoGlobal);
    Class<Stop>("Stop").Constructor<>().Field("at", &Stop::at);
    // Nested adds a second path to the Stop described above, it does not describe a new type.
    Class<Track>("Track").Base<Behaviour>().Nested<Stop>("Stop");
}

constexpr Module kModule{.name = "test/reflect", .describe = &Describe};

class ClassTest : public lua::test::LuaTest {
  protected:
    // Install comes first: it makes the module known under the name that OpenScripts then looks up
    // to bind the classes into this test's machine.
    ClassTest() {
        Install(kModule);
        OpenScripts(vm, {"test/reflect"});
    }

    Player player;
};

TEST_F(ClassTest, OneDescriptionServesDocumentsAndScripts) {
    // The document writes the enum by its name "Fast"; the script below sees the same value as the
    // number 2.
    auto load = LoadTemplate(R"({"root": {"name": "g", "components": [
        {"type": "Gauge", "fields": {"level": 7, "secret": "x", "mode": "Fast"}}]}})");
    ASSERT_TRUE(load) << load.error;
    auto* gauge = load.root->GetComponent<Gauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->level, 7);
    EXPECT_EQ(gauge->secret, "x");
    EXPECT_EQ(gauge->mode, Mode::Fast);

    lua::SetGlobal(vm, "gauge", gauge);
    EXPECT_EQ(Eval<int>("gauge.level"), 7);
    EXPECT_EQ(Eval<int>("gauge.mode"), 2);
    Run("gauge.scratch = 5");
    EXPECT_EQ(gauge->scratch, 5);

    // Each side sees only what is marked for it.
    EXPECT_TRUE(Eval<bool>("gauge.secret == nil"));
    // Reading a member that scripts do not know gives nil, but assigning to it is an error.
    EXPECT_NE(ErrorOf("gauge.secret = 'y'"), "");
    const TypeInfo* info = TypeRegistry::Find("Gauge");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(TypeRegistry::FindField(*info, "scratch"), nullptr);
    const std::string written = WriteTemplate(*load.root);
    EXPECT_NE(written.find("\"secret\""), std::string::npos);
    EXPECT_EQ(written.find("\"scratch\""), std::string::npos);
    EXPECT_NE(written.find("\"Fast\""), std::string::npos);  // the enum's document name
}

TEST_F(ClassTest, OverloadsAreChosenByArgumentCount) {
    auto object = SceneObject::Create("g");
    lua::SetGlobal(vm, "gauge", object->AddComponent<Gauge>());
    // level starts at 1: 1 + 2 = 3, and the next call adds 2 * 3 to that, giving 9.
    EXPECT_EQ(Eval<int>("gauge:Add(2)"), 3);
    EXPECT_EQ(Eval<int>("gauge:Add(2, 3)"), 9);
}

TEST_F(ClassTest, ABaseDescribedAfterItsDerivedClassIsBoundFirst) {
    auto object = SceneObject::Create("d");
    lua::SetGlobal(vm, "dial", object->AddComponent<Dial>());
    // Add is inherited from Gauge: 1 + 1 = 2, so turns is 2 * 10 = 20. This works only if Gauge
    // was bound before Dial, although Describe lists it later.
    EXPECT_EQ(Eval<int>("dial:Add(1)"), 2);
    EXPECT_EQ(Eval<int>("dial.turns"), 20);
    EXPECT_TRUE(Eval<bool>("dial.enabled"));  // from Behaviour, two levels up
    // Derived classes are saved with their base's fields first.
    const TypeInfo* info = TypeRegistry::Find("Dial");
    ASSERT_NE(info, nullptr);
    // The lookup on Dial's info also finds a field that was described on its base.
    EXPECT_NE(TypeRegistry::FindField(*info, "level"), nullptr);
}

TEST_F(ClassTest, NestedEnumsAndRecordsLiveUnderTheirOuterClass) {
    EXPECT_EQ(Eval<int>("Gauge.Mode.Fast"), 2);
    EXPECT_EQ(Eval<int>("Mode.Slow"), 1);  // AlsoGlobal
    // Lua compares tables and userdata by identity unless told otherwise, so the nested name must
    // lead to the very same class and not to a copy.
    EXPECT_TRUE(Eval<bool>("Track.Stop == Stop"));
    EXPECT_EQ(Eval<int>("Track.Stop.New().at"), 0);
    // The lookup returns a pointer, tested for null before it is read.
    ASSERT_NE(TypeRegistry::EnumName(typeid(Mode), 2), nullptr);
    EXPECT_EQ(*TypeRegistry::EnumName(typeid(Mode), 2), "Fast");
}

TEST_F(ClassTest, InstallingAgainReplacesTheDescriptionsInsteadOfAddingToThem) {
    // The fixture's constructor has installed the module once already, so this is the second time.
    Install(kModule);
    const auto& all = Descriptions::All();
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const auto& d) { return d->type() == typeid(Gauge); }),
              1);
    const TypeInfo* info = TypeRegistry::Find("Gauge");
    ASSERT_NE(info, nullptr);
    std::vector<std::string> fields;
    TypeRegistry::ForEachField(*info, [&](const FieldInfo& f) { fields.push_back(f.name()); });
    // Added twice, the fields would be listed twice. scratch is missing because it is for scripts
    // alone, and the order is that of the description.
    EXPECT_EQ(fields, (std::vector<std::string>{"level", "secret", "mode"}));
}

}  // namespace
}  // namespace engine::reflect::test
