// Script utilities against their baselines, measured in the same run:
// XRandom.nextInt() from Lua against a hand-written C function on a raw
// userdata (the checked baseline of bench_lua_binding), and MaskWordProcess
// against a bare std::string::find loop over the same blocked words.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "bench/CounterReporter.h"
#include "bench/InterleavedRatio.h"
#include "client/base/Utils.h"
#include "client/base/XRandom.h"
#include "engine/lua/Lua.h"
#include "engine/platform/Console.h"
#include "engine/reflect/Module.h"
#include "engine/ui/text/Utf8.h"

namespace {

using engine::lua::LuaFunction;
using engine::lua::LuaState;
using engine::lua::LuaValue;

constexpr int kCallsPerRun = 1000;

// The chunk itself returns the loop function, so calling the loaded chunk once yields a reusable
// function. The method is looked up on r in each pass, which puts the __index lookup inside the
// measured cost of both sides.
constexpr const char* kLoop = R"lua(
return function(r, n) local s = 0 for i = 1, n do s = s + r:nextInt() end return s end
)lua";

// The checked raw baseline: self must be a userdata with this metatable.
int RawNextInt(lua_State* L) {
    // lua_touserdata gives null for a value that is not a userdata, and the slot is dereferenced
    // only after the metatable comparison has passed. The metatable to compare with is the
    // closure's first upvalue, set in PushRaw.
    auto** slot = static_cast<client::XRandom**>(lua_touserdata(L, 1));
    if (!slot || !lua_getmetatable(L, 1) || !lua_rawequal(L, -1, lua_upvalueindex(1)))
        luaL_error(L, "XRandom expected");
    lua_pop(L, 1);
    lua_pushinteger(L, (*slot)->nextInt());
    return 1;
}

// Leaves exactly one new value on the stack, the userdata. The copy of the metatable becomes the
// closure's upvalue, each lua_setfield pops the value it stores, and lua_setmetatable pops the
// metatable. The userdata holds only a pointer and has no __gc, so the caller keeps ownership and
// random must outlive its use from Lua.
void PushRaw(lua_State* L, client::XRandom* random) {
    *static_cast<client::XRandom**>(lua_newuserdata(L, sizeof(client::XRandom*))) = random;
    lua_newtable(L);
    const int meta = lua_gettop(L);
    lua_newtable(L);
    const int methods = lua_gettop(L);
    lua_pushvalue(L, meta);
    lua_pushcclosure(L, RawNextInt, 1);
    lua_setfield(L, methods, "nextInt");
    lua_setfield(L, meta, "__index");
    lua_setmetatable(L, -2);
}

// The state is declared before the functions and values taken from it, so it is destroyed after
// them. Keep that order when adding members.
struct LuaFixture {
    LuaFixture() {
        app::InstallHostModules();
        engine::reflect::OpenScripts(vm);
        lua_State* L = vm.state();
        rawLoop = vm.Load(kLoop, "raw").Call<LuaFunction>();
        boundLoop = vm.Load(kLoop, "bound").Call<LuaFunction>();
        PushRaw(L, &rawRandom);
        raw = engine::lua::Stack<LuaValue>::Check(L, -1);
        lua_pop(L, 1);
        // Built with the same 42 as rawRandom, so both sides start from equally constructed
        // generators.
        bound = vm.Load("return XRandom.New(42)", "new").Call<LuaValue>();
    }
    LuaState vm;
    client::XRandom rawRandom{42};
    LuaFunction rawLoop, boundLoop;
    LuaValue raw, bound;
};

LuaFixture& Lua() {
    static LuaFixture fixture;
    return fixture;
}

// A 200-character text and 10,000 blocked words of three to five characters,
// almost none of which occur in it.
struct MaskFixture {
    MaskFixture() {
        // The standard fixes the output of mt19937, and plain remainders replace the library's
        // distributions, so the text and words are the same in every run.
        std::mt19937 random(7);
        const std::u32string letters = U"abcdefghijklmnopqrstuvwxyz天地玄黄宇宙洪荒日月盈昃";
        // Picks from UTF-32 so that one index is one whole character; after encoding, a Latin
        // letter takes one byte and a Chinese one three, so the 200 characters become 200 to 600
        // bytes.
        const auto pick = [&] { return letters[random() % letters.size()]; };
        std::u32string text32;
        for (int i = 0; i < 200; ++i) text32 += pick();
        text = engine::EncodeUtf8(text32);
        for (int i = 0; i < 10000; ++i) {
            std::u32string word;
            for (int n = 3 + static_cast<int>(random() % 3); n > 0; --n) word += pick();
            words.push_back(engine::EncodeUtf8(word));
        }
        client::Utils::SetMaskWords(words);
    }
    std::string text;
    std::vector<std::string> words;
};

MaskFixture& Mask() {
    static MaskFixture fixture;
    return fixture;
}

void CallRaw() {
    Lua().rawLoop.Call(Lua().raw, kCallsPerRun);
}
void CallBound() {
    Lua().boundLoop.Call(Lua().bound, kCallsPerRun);
}

// Counts the blocked words that occur, not their occurrences, and searches for each one from the
// start of the text. DoNotOptimize keeps the otherwise unused count from being compiled away.
void FindLoop() {
    const std::string& text = Mask().text;
    std::size_t found = 0;
    for (const std::string& word : Mask().words) found += text.find(word) != std::string::npos;
    benchmark::DoNotOptimize(found);
}
void MaskProcess() {
    benchmark::DoNotOptimize(client::Utils::MaskWordProcess(Mask().text));
}

template <class Raw, class Bound>
void Ratio(benchmark::State& state, const Raw& raw, const Bound& bound, int batch) {
    InterleavedRatio(state, raw, bound, batch);
}

void Ratio_XRandomNextInt(benchmark::State& state) {
    Ratio(state, CallRaw, CallBound, 1);
}
void Ratio_MaskWordProcess(benchmark::State& state) {
    // Builds the fixture up front, so that generating the words and SetMaskWords stay out of the
    // first measured call.
    Mask();
    Ratio(state, FindLoop, MaskProcess, 1);
}

BENCHMARK(Ratio_XRandomNextInt)->Iterations(20000);
BENCHMARK(Ratio_MaskWordProcess)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
    engine::Console::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The second string in each row must match the name of a function registered with BENCHMARK
    // above.
    reporter.PrintRatios({{"XRandom.nextInt() from Lua", "Ratio_XRandomNextInt", 1.5},
                          {"MaskWordProcess", "Ratio_MaskWordProcess", 1.5}},
                         27);
    benchmark::Shutdown();
    return 0;
}
