/*
 * Checks how a LuaBeat component drives scripts from the engine's frame loop. The fixture attaches
 * the component to the machine and gathers reported errors in a list; the tests define beats or
 * start tasks in Lua, advance the player by a number of frames, then read back globals, errors and
 * the count of running tasks. Beats are global functions looked up by name, while tasks are
 * coroutines that yield until their wait is over. Tests that define no beats find missing-beat
 * reports in the same error list.
 */
#include <gmock/gmock.h>

#include <vector>

#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/lua/LuaBeat.h"
#include "tests/engine/lua/LuaTestSupport.h"

namespace engine::lua::test {
namespace {

using ::testing::HasSubstr;

class LuaBeatTest : public LuaTest {
  protected:
    LuaBeatTest() {
        BindFunction(vm, "Frame", [] { return Time::frameCount(); });
        beat = SceneObject::Create("beat")->AddComponent<LuaBeat>();
        // Set before Attach, so the handler is in place from the moment the component is
        // connected. It stores what(), which holds the traceback as well as the message.
        beat->SetErrorHandler([this](const LuaError& error) { errors.push_back(error.what()); });
        beat->Attach(vm);
    }

    // Declared before player and so destroyed after it; the error handler writes here through
    // this.
    std::vector<std::string> errors;
    Player player;
    LuaBeat* beat = nullptr;
};

TEST_F(LuaBeatTest, BeatsAreCalledEveryFrameWithTheTimeSteps) {
    // The beats are tables with a __call metamethod, not plain functions, so the test also shows
    // that callable objects are accepted. Each call keeps its arguments for the checks below.
    Run(R"(
        local function Beat(name)
            return setmetatable({ calls = 0 }, { __call = function(self, ...)
                self.calls = self.calls + 1
                self.args = { ... }
            end })
        end
        UpdateBeat, LateUpdateBeat, FixedUpdateBeat = Beat(), Beat(), Beat()
    )");
    player.RunFrames(6);  // 0.1 s of simulated time: five fixed steps of 0.02 s
    EXPECT_EQ(Eval<int>("UpdateBeat.calls"), 6);
    EXPECT_EQ(Eval<int>("LateUpdateBeat.calls"), 6);
    // The tolerance of one allows for rounding where a fixed step falls right on the end of the
    // simulated time.
    EXPECT_NEAR(Eval<int>("FixedUpdateBeat.calls"), 5, 1);
    EXPECT_NEAR(Eval<double>("UpdateBeat.args[1]"), 1.0 / 60, 1e-6);
    EXPECT_NEAR(Eval<double>("UpdateBeat.args[2]"), 1.0 / 60, 1e-6);
    EXPECT_EQ(Eval<int>("#LateUpdateBeat.args"), 0);
    EXPECT_NEAR(Eval<double>("FixedUpdateBeat.args[1]"), 0.02, 1e-6);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LuaBeatTest, MissingAndFailingBeatsAreReportedAndTheFrameGoesOn) {
    // updates is raised before the error, so a count of 3 after three frames proves that the
    // failing beat was called again. Each missing beat is reported once, not per frame, which
    // keeps the total at three errors.
    Run("updates = 0 function UpdateBeat() updates = updates + 1 if updates == 1 then error('first "
        "beat fails') end end");
    player.RunFrames(3);
    EXPECT_EQ(Eval<int>("updates"), 3);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0], HasSubstr("LateUpdateBeat is missing"));
    EXPECT_THAT(errors[1], HasSubstr("FixedUpdateBeat is missing"));
    EXPECT_THAT(errors[2], HasSubstr("first beat fails"));
}

TEST_F(LuaBeatTest, ScriptsWaitOnFramesAndSeconds) {
    Run(R"(
        log = {}
        local function note(label) log[#log + 1] = label .. '@' .. Frame() end
        id = LuaTasks.Start(function(first)
            note(first)
            LuaTasks.NextFrame()
            note('next')
            LuaTasks.Frames(2)
            note('two')
            LuaTasks.Seconds(0.1)  -- six frames of 1/60 s
            note('seconds')
            coroutine.yield()      -- a bare yield waits one frame
            note('bare')
        end, 'start')
    )");
    EXPECT_TRUE(Eval<bool>("LuaTasks.IsRunning(id)"));
    // Start runs the task at once up to its first wait, hence start@0. Then one frame gives 1, two
    // more give 3, six frames of 1/60 s give 9, and the bare yield gives 10. Twelve frames leave
    // room for the task to finish.
    player.RunFrames(12);
    EXPECT_EQ(Eval<std::string>("table.concat(log, ' ')"),
              "start@0 next@1 two@3 seconds@9 bare@10");
    EXPECT_FALSE(Eval<bool>("LuaTasks.IsRunning(id)"));
    EXPECT_EQ(beat->runningLuaTasks(), 0);
}

TEST_F(LuaBeatTest, FailingAndStoppedTasksEnd) {
    Run(R"(
        steps = 0
        LuaTasks.Start(function() LuaTasks.NextFrame() error('task failed') end)
        looping = LuaTasks.Start(function() while true do steps = steps + 1 LuaTasks.NextFrame() end end)
    )");
    player.RunFrames(2);
    ASSERT_EQ(errors.size(), 4u);  // three missing beats, then the task
    EXPECT_THAT(errors[3], HasSubstr("task failed"));
    EXPECT_THAT(errors[3], HasSubstr("stack traceback"));
    Run("LuaTasks.Stop(looping)");
    // Taken after Stop, so any later resumption of the loop would change the count.
    int steps = Eval<int>("steps");
    player.RunFrames(3);
    EXPECT_EQ(Eval<int>("steps"), steps);
    EXPECT_EQ(beat->runningLuaTasks(), 0);
}

TEST_F(LuaBeatTest, BadWaitAmountsAreErrorsAndHugeOnesWaitLong) {
    // The longer raw string delimiter is needed because the Lua code contains a closing
    // parenthesis followed by a quote. Each entry is compiled into a task of its own, whose wait
    // fails in its first step.
    Run(R"lua(
        for _, bad in ipairs({ "Frames(0/0)", "Frames(-1)", "Frames(1.5)", "Frames('x')",
                               "Frames(math.huge)", "Seconds(0/0)", "Seconds(-1)",
                               "RealSeconds(0/0)" }) do
          LuaTasks.Start(loadstring("LuaTasks." .. bad))
        end
        longDone = false
        long = LuaTasks.Start(function() LuaTasks.Frames(1e300) longDone = true end)
    )lua");
    player.RunFrames(3);
    std::vector<std::string> waits;
    // The list also holds the missing-beat reports, so only errors that mention LuaTasks are kept.
    // They stay in the order of the Lua list: index 4 is math.huge and index 6 is Seconds(-1).
    for (const std::string& error : errors)
        if (error.find("LuaTasks.") != std::string::npos) waits.push_back(error);
    ASSERT_EQ(waits.size(), 8u);
    EXPECT_THAT(waits[0], HasSubstr("LuaTasks.Frames: a whole number >= 0 expected, got nan"));
    EXPECT_THAT(waits[4], HasSubstr("got inf"));
    EXPECT_THAT(waits[6], HasSubstr("LuaTasks.Seconds: a number >= 0 expected, got -1"));
    // 1e300 is a whole number far beyond 64-bit integers, yet it counts as a valid, very long
    // wait, not as an error or as zero frames.
    EXPECT_TRUE(Eval<bool>("LuaTasks.IsRunning(long) and not longDone"));
    Run("LuaTasks.Stop(long)");
    EXPECT_EQ(beat->runningLuaTasks(), 0);
}

TEST_F(LuaBeatTest, ATaskStoppedDuringItsFirstStepStops) {
    Run(R"(
        steps = 0
        id = LuaTasks.Start(function()
          LuaTasks.Stop(1)  -- its own id: the first task of this component
          while true do steps = steps + 1 LuaTasks.NextFrame() end
        end)
    )");
    player.RunFrames(3);
    EXPECT_EQ(Eval<int>("id"), 1);
    // Stop does not cut the running step short: the loop body runs once, reaches NextFrame, and is
    // not resumed after that. The literal 1 is needed because id is assigned only when Start
    // returns.
    EXPECT_EQ(Eval<int>("steps"), 1);
    EXPECT_FALSE(Eval<bool>("LuaTasks.IsRunning(id)"));
    EXPECT_EQ(beat->runningLuaTasks(), 0);
}

TEST_F(LuaBeatTest, WaitsOutsideATaskAreErrors) {
    // A wait yields the current coroutine, and the main chunk is not one, so Lua itself raises
    // this error.
    EXPECT_THAT(ErrorOf("LuaTasks.NextFrame()"), HasSubstr("attempt to yield"));
}

TEST_F(LuaBeatTest, TasksEndWithTheComponentOrTheMachine) {
    Run("LuaTasks.Start(function() while true do LuaTasks.NextFrame() end end)");
    EXPECT_EQ(beat->runningLuaTasks(), 1);
    // beat is not used after this; the next check goes through the script side, where LuaTasks
    // still exists but reports that its component is gone.
    Object::DestroyImmediate(beat->sceneObject());
    player.RunFrames(2);
    EXPECT_THAT(ErrorOf("LuaTasks.Start(function() end)"),
                HasSubstr("the LuaBeat component that ran tasks is gone"));

    auto* second = SceneObject::Create("second")->AddComponent<LuaBeat>();
    // Attaching a second component to the same machine makes LuaTasks.Start work again.
    second->Attach(vm);
    Run("LuaTasks.Start(function() while true do LuaTasks.NextFrame() end end)");
    vm.Dispose();
    player.RunFrames(2);  // the task finds the machine gone and ends quietly
    EXPECT_EQ(second->runningLuaTasks(), 0);
}

}  // namespace
}  // namespace engine::lua::test
