// pb.encode / pb.decode of a typical game message (bench/pb/game.proto), and
// the same message through the C++ protobuf runtime as the baseline when it
// is installed. Prints messages per second and the Lua/C++ time ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include <lua.hpp>

#include "engine/lua/pb/Pb.h"

#ifdef GC_PB_BASELINE
#include "game.pb.h"
#endif

namespace {

// The chunk gets the descriptor bytes as its single argument and leaves pb, message and bytes as
// globals, which LuaFixture reads afterwards. The values must stay equal to those in cppMessage,
// or the two sides time different messages. Item 5, for example, has id 5005, count 15, bound
// false and quality 0.
const char* const kSetup = R"lua(
local descriptor = ...
pb = require "pb"
assert(pb.load(descriptor))
message = {
  player_id = 100000123456, name = "Aurelia", level = 57, exp = 1234567, job = "MAGE",
  hp = 8200, max_hp = 9000, mp = 3100, max_mp = 4000, x = 103.5, y = -12.25, z = 7.75,
  facing = 1.5, online = true, guild = "Night Watch", vip = 3, gold = 9876543, diamonds = 4321,
  buffs = {101, 202, 303, 404},
  items = {},
}
for i = 1, 10 do
  message.items[i] = {id = 5000 + i, count = i * 3, name = "item_" .. i,
                      expire_at = 1700000000 + i, bound = i % 2 == 0, quality = i % 5}
end
bytes = pb.encode("game.PlayerState", message)
)lua";

// Binary mode keeps every byte as stored. A file that can't be opened throws; an empty one gives
// an empty string.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A Lua state with the message built; stack: pb.encode, pb.decode, type name,
// message table, encoded bytes.
class LuaFixture {
  public:
    LuaFixture() : L_(luaL_newstate()) {
        luaL_openlibs(L_);
        lua_getglobal(L_, "package");
        lua_getfield(L_, -1, "preload");
        // Preloading the linked-in module lets require "pb" in kSetup find it without searching
        // the disk.
        lua_pushcfunction(L_, luaopen_pb);
        lua_setfield(L_, -2, "pb");
        // The slots used below are absolute, so the stack has to start empty.
        lua_settop(L_, 0);
        std::string descriptor = readFile(GC_PB_BENCH_DIR "/game.pb");
        if (luaL_loadstring(L_, kSetup) != 0) throw std::runtime_error(lua_tostring(L_, -1));
        // Pushed above the loaded chunk, this becomes its argument; the explicit length keeps zero
        // bytes in the descriptor.
        lua_pushlstring(L_, descriptor.data(), descriptor.size());
        if (lua_pcall(L_, 1, 0, 0) != 0) throw std::runtime_error(lua_tostring(L_, -1));
        lua_getglobal(L_, "pb");
        lua_getfield(L_, 1, "encode");
        lua_getfield(L_, 1, "decode");
        // Removing pb from slot 1 moves encode from 2 to 1 and decode from 3 to 2, where kEncode
        // and kDecode expect them.
        lua_remove(L_, 1);
        lua_pushstring(L_, "game.PlayerState");
        lua_getglobal(L_, "message");
        lua_getglobal(L_, "bytes");
    }
    ~LuaFixture() { lua_close(L_); }
    LuaFixture(const LuaFixture&) = delete;
    LuaFixture& operator=(const LuaFixture&) = delete;

    // Copies by length, because encoded data may contain zero bytes.
    std::string bytes() const {
        size_t n = 0;
        const char* s = lua_tolstring(L_, kBytes, &n);
        return {s, n};
    }
    void encode() { call(kEncode, kMessage); }
    void decode() { call(kDecode, kBytes); }

  private:
    static constexpr int kEncode = 1, kDecode = 2, kType = 3, kMessage = 4, kBytes = 5;

    // lua_call consumes the function and its arguments, so copies are pushed and the five
    // originals stay in place. The result lands in slot 6 and is dropped by lua_settop, which
    // keeps the stack from growing over millions of iterations.
    void call(int function, int argument) {
        lua_pushvalue(L_, function);
        lua_pushvalue(L_, kType);
        lua_pushvalue(L_, argument);
        lua_call(L_, 2, 1);
        lua_settop(L_, kBytes);
    }

    lua_State* L_;
};

void BM_LuaEncode(benchmark::State& state) {
    // Built outside the loop, so loading the descriptor and the message is not timed.
    LuaFixture lua;
    for (auto _ : state) lua.encode();
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(lua.bytes().size()));
}
BENCHMARK(BM_LuaEncode);

void BM_LuaDecode(benchmark::State& state) {
    LuaFixture lua;
    for (auto _ : state) lua.decode();
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(lua.bytes().size()));
}
BENCHMARK(BM_LuaDecode);

#ifdef GC_PB_BASELINE
// Has to mirror the message table in kSetup field by field; main compares the encoded results. The
// coordinates, such as 103.5 and -12.25, are exact in binary, so float literals lose nothing.
game::PlayerState cppMessage() {
    game::PlayerState m;
    m.set_player_id(100000123456);
    m.set_name("Aurelia");
    m.set_level(57);
    m.set_exp(1234567);
    m.set_job(game::MAGE);
    m.set_hp(8200);
    m.set_max_hp(9000);
    m.set_mp(3100);
    m.set_max_mp(4000);
    m.set_x(103.5f);
    m.set_y(-12.25f);
    m.set_z(7.75f);
    m.set_facing(1.5f);
    m.set_online(true);
    m.set_guild("Night Watch");
    m.set_vip(3);
    m.set_gold(9876543);
    m.set_diamonds(4321);
    for (uint32_t b : {101u, 202u, 303u, 404u}) m.add_buffs(b);
    for (int i = 1; i <= 10; ++i) {
        game::Item* item = m.add_items();
        item->set_id(static_cast<uint32_t>(5000 + i));
        item->set_count(static_cast<uint32_t>(i * 3));
        item->set_name("item_" + std::to_string(i));
        item->set_expire_at(1700000000 + i);
        item->set_bound(i % 2 == 0);
        item->set_quality(static_cast<uint32_t>(i % 5));
    }
    return m;
}

void BM_CppEncode(benchmark::State& state) {
    const game::PlayerState m = cppMessage();
    std::string out;
    for (auto _ : state) {
        // Clearing keeps the string's capacity, so later iterations measure encoding rather than
        // buffer growth.
        out.clear();
        m.SerializeToString(&out);
        // Makes the output count as used, so that the compiler can't drop the work.
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CppEncode);

// A new message per decode, as pb.decode builds a new table.
void BM_CppDecode(benchmark::State& state) {
    const std::string bytes = cppMessage().SerializeAsString();
    for (auto _ : state) {
        game::PlayerState m;
        m.ParseFromString(bytes);
        benchmark::DoNotOptimize(&m);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CppDecode);

// For reference: parsing into a reused message keeps its allocations.
void BM_CppDecodeReused(benchmark::State& state) {
    const std::string bytes = cppMessage().SerializeAsString();
    game::PlayerState m;
    for (auto _ : state) {
        // ParseFromString clears the message first, so the items stay at ten instead of growing by
        // ten per iteration.
        m.ParseFromString(bytes);
        benchmark::DoNotOptimize(&m);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CppDecodeReused);
#endif

// Remembers each benchmark's time per iteration to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregates such as means are skipped, as are runs without iterations. With repetitions
        // the last run wins. No benchmark here sets a time unit, so the times are in the default
        // nanoseconds.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                nanos_[run.benchmark_name()] = run.GetAdjustedRealTime();
        // The base class still prints the usual table.
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        printRatio("encode", "BM_LuaEncode", "BM_CppEncode");
        printRatio("decode", "BM_LuaDecode", "BM_CppDecode");
        printRatio("decode (reused C++ message)", "BM_LuaDecode", "BM_CppDecodeReused");
    }

  private:
    void printRatio(const char* what, const std::string& lua, const std::string& cpp) const {
        auto l = nanos_.find(lua), c = nanos_.find(cpp);
        // Without a Lua time there is nothing to print. Without a C++ time the plain lines still
        // show the Lua rate, but the "reused C++ message" line is dropped, as it would repeat the
        // decode line.
        if (l == nanos_.end() || (c == nanos_.end() && std::strstr(what, "C++"))) return;
        // Nanoseconds per message become a rate: 2000 ns in Lua gives 500000 messages/s, and
        // against 500 ns in C++ the ratio is 4.00x.
        std::printf("%s: %.0f messages/s in Lua", what, 1e9 / l->second);
        if (c != nanos_.end())
            std::printf(", %.0f/s in C++: Lua takes %.2fx the time", 1e9 / c->second,
                        l->second / c->second);
        std::printf("\n");
    }

    std::map<std::string, double> nanos_;
};

}  // namespace

int main(int argc, char** argv) {
#ifdef GC_PB_BASELINE
    {
        // Checks before timing that both sides encode the same message. A difference gives just a
        // note, since equal messages may be serialized in different ways. The block closes this
        // Lua state before the benchmarks start.
        LuaFixture lua;
        if (lua.bytes() != cppMessage().SerializeAsString())
            std::printf("note: pb.encode and the C++ runtime wrote different bytes\n");
    }
#endif
    benchmark::Initialize(&argc, argv);
    // Kept in main so that the recorded times outlive the run and printRatios can read them.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
