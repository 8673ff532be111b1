/*
 * Loads a one-object template holding a SkeletonGraphic, steps a simulated player in
 * quarter-second frames, and checks what each track plays, how far its time has moved and when
 * completion is reported. Every test starts from Load, which needs the modules installed by the
 * fixture's constructor. Animations are then driven by track number, and listeners subscribed to
 * onComplete see the results as frames run.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/Modules.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/serialize/Document.h"

namespace engine {
namespace {

// Quarter-second frames keep the sums exact.
class SkeletonGraphicTest : public ::testing::Test {
  protected:
    SkeletonGraphicTest() {
        Console::SetEcho(false);
        app::InstallHostModules();
    }
    // The body runs before the members are destroyed, so the console is reset while the capture
    // still exists.
    ~SkeletonGraphicTest() override { Console::Reset(); }

    // Splices fields into the template as raw JSON, so it must be a complete object. A failed load
    // is recorded and gives null, which is why callers assert the pointer before using it.
    SkeletonGraphic* Load(const std::string& fields) {
        auto load = LoadTemplate(R"({"root": {"name": "Hero", "node": {"type": "RectNode"},
            "components": [{"type": "SkeletonGraphic", "fields": )" +
                                 fields + "}]}}");
        EXPECT_TRUE(load) << load.error;
        if (!load) return nullptr;
        return SceneObject::Place(std::move(load.root))->GetComponent<SkeletonGraphic>();
    }

    Player player{PlayerOptions{ClockMode::Simulated, 0.25, 0.02}};
    ConsoleCapture console;
};

// Durations pair with names by position: IDLE lasts 1 s, or four frames, and wave 0.75 s, or
// three.
constexpr const char* kHero =
    R"({"animationNames": ["IDLE", "wave"], "animationDurations": [1.0, 0.75],
        "startingAnimation": "IDLE"})";

TEST_F(SkeletonGraphicTest, StartsLoopingAndWrapsWithoutCompleting) {
    SkeletonGraphic* hero = Load(kHero);
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->AnimationDuration("wave"), 0.75f);
    EXPECT_LT(hero->AnimationDuration("run"), 0);
    int completions = 0;
    auto sub = hero->onComplete().Subscribe([&](int, const std::string&) { ++completions; });

    player.RunFrames(5);  // 1.25 s of a 1 s loop
    const auto* current = hero->GetCurrent(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->animation, "IDLE");
    EXPECT_TRUE(current->loop);
    EXPECT_FLOAT_EQ(current->time, 0.25f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(hero->GetCurrent(1), nullptr);
}

TEST_F(SkeletonGraphicTest, OneShotCompletesOnceAtItsEndAndListenersMayChainTheNext) {
    SkeletonGraphic* hero = Load(kHero);
    ASSERT_NE(hero, nullptr);
    std::vector<std::pair<int, std::string>> completed;
    // Declared before it is assigned so that the listener can capture it by reference and cancel
    // it.
    Subscription sub;
    sub = hero->onComplete().Subscribe([&](int track, const std::string& animation) {
        completed.emplace_back(track, animation);
        hero->SetAnimation(track, "IDLE", true);
        if (track == 2) sub.Cancel();  // from inside the call
    });
    ASSERT_TRUE(hero->SetAnimation(0, "wave", false));
    ASSERT_TRUE(hero->SetAnimation(2, "wave", false));

    player.RunFrames(2);
    EXPECT_EQ(hero->GetCurrent(0)->animation, "wave");
    EXPECT_TRUE(completed.empty());
    player.RunFrames(1);  // 0.75 s
    // Both tracks end in the same frame and report in track order, so cancelling at track 2 loses
    // neither entry.
    EXPECT_EQ(completed, (std::vector<std::pair<int, std::string>>{{0, "wave"}, {2, "wave"}}));
    EXPECT_EQ(hero->GetCurrent(0)->animation, "IDLE");
    EXPECT_EQ(hero->GetCurrent(2)->animation, "IDLE");

    // A finished one-shot holds its last frame and does not complete again.
    ASSERT_TRUE(hero->SetAnimation(1, "wave", false));
    int later = 0;
    auto counter = hero->onComplete().Subscribe([&](int, const std::string&) { ++later; });
    // Eight frames are 2 s. The wave ends after three, and the loops on tracks 0 and 2 wrap
    // meanwhile, yet only one completion may be counted.
    player.RunFrames(8);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(hero->GetCurrent(1)->complete);
    EXPECT_FLOAT_EQ(hero->GetCurrent(1)->time, 0.75f);
    EXPECT_EQ(completed.size(), 2u);  // the first listener is gone
}

TEST_F(SkeletonGraphicTest, UnknownNamesAreLoggedAndChangeNothing) {
    SkeletonGraphic* hero = Load(kHero);
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->SetAnimation(0, "run", false));
    EXPECT_FALSE(hero->SetAnimation(-1, "wave", false));
    EXPECT_EQ(hero->GetCurrent(0)->animation, "IDLE");
    EXPECT_TRUE(console.Contains("no animation \"run\" on \"Hero\""));
    hero->ClearTrack(0);
    EXPECT_EQ(hero->GetCurrent(0), nullptr);
}

TEST_F(SkeletonGraphicTest, InactiveSkeletonsStandStill) {
    SkeletonGraphic* hero = Load(kHero);
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->SetAnimation(0, "wave", false));
    hero->sceneObject()->SetActive(false);
    // One second would carry a running wave to its end, so a time of 0 shows that nothing
    // advanced.
    player.RunFrames(4);
    EXPECT_FLOAT_EQ(hero->GetCurrent(0)->time, 0);
    hero->sceneObject()->SetActive(true);
    player.RunFrames(1);
    // Reactivating resumes from the held time without catching up on the inactive second.
    EXPECT_FLOAT_EQ(hero->GetCurrent(0)->time, 0.25f);
}

}  // namespace
}  // namespace engine
