// Cost of the binding layer against hand-written LuaJIT C API code doing the
// same work, measured in the same run. Prints the three ratios at the end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/CounterReporter.h"
#include "bench/InterleavedRatio.h"
#include "engine/lua/Lua.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Module.h"

namespace {

using engine::lua::LuaFunction;
using engine::lua::LuaState;

constexpr int kCallsPerRun = 1000;

struct Connection : engine::Object {
    int netStatus = 3;
    long long sent = 0;
    void Send(int bytes) { sent += bytes; }
};

const std::string kPayload("\x01\x02\x00\x04payload-of-a-frame", 22);

constexpr const char* kScript = R"lua(
received = 0
function Response(id, bytes) received = received + id + #bytes end
)lua";

// Loaded once per variant: raw and bound objects must not share the traces
// the JIT compiles for a loop.
constexpr const char* kLoops = R"lua(
return {
  callMethod = function(obj, n) for i = 1, n do obj:Send(1) end end,
  readField = function(obj, n) local s = 0 for i = 1, n do s = s + obj.netStatus end return s end,
}
)lua";

// Hand-written baselines: a userdata holding a pointer. The checked flavour
// does the work the binding does for safety, the cheapest raw way: it makes
// sure self is a userdata with this metatable (upvalue 1) before using it. The
// unchecked one trusts self and is shown for reference.
template <bool Checked>
Connection* RawSelf(lua_State* L) {
    auto** slot = static_cast<Connection**>(lua_touserdata(L, 1));
    if constexpr (Checked) {
        if (!slot || !lua_getmetatable(L, 1) || !lua_rawequal(L, -1, lua_upvalueindex(1)))
            luaL_error(L, "Connection expected");
        lua_pop(L, 1);
    } else if (!slot) {
        luaL_error(L, "Connection expected");
    }
    return *slot;
}

template <bool Checked>
int RawSend(lua_State* L) {
    RawSelf<Checked>(L)->Send(static_cast<int>(luaL_checkinteger(L, 2)));
    return 0;
}

// __index for fields, falling back to the method table (upvalue 2).
template <bool Checked>
int RawIndex(lua_State* L) {
    Connection* self = RawSelf<Checked>(L);
    std::size_t size = 0;
    const char* key = lua_tolstring(L, 2, &size);
    if (key && size == 9 && std::memcmp(key, "netStatus", 9) == 0) {
        lua_pushinteger(L, self->netStatus);
        return 1;
    }
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    return 1;
}

enum class Variant { Checked, Unchecked, Bound };

// Pushes a raw userdata for `connection` resolved like a hand-written binding
// would: methods from a table, fields (when asked) in a C __index.
void PushRawConnection(lua_State* L, Connection* connection, bool checked, bool fieldsInC) {
    *static_cast<Connection**>(lua_newuserdata(L, sizeof(Connection*))) = connection;
    lua_newtable(L);
    int meta = lua_gettop(L);
    lua_newtable(L);
    int methods = lua_gettop(L);
    lua_pushvalue(L, meta);
    lua_pushcclosure(L, checked ? RawSend<true> : RawSend<false>, 1);
    lua_setfield(L, methods, "Send");
    if (fieldsInC) {
        lua_pushvalue(L, meta);
        lua_pushvalue(L, methods);
        lua_pushcclosure(L, checked ? RawIndex<true> : RawIndex<false>, 2);
    } else {
        lua_pushvalue(L, methods);
    }
    lua_setfield(L, meta, "__index");
    lua_settop(L, meta);
    lua_setmetatable(L, -2);
}

struct Fixture {
    Fixture() {
        engine::reflect::Class<Connection>("Connection")
            .Method("Send", &Connection::Send)
            .Field("netStatus", &Connection::netStatus);
        engine::reflect::OpenScripts(vm);
        vm.DoString(kScript, "bench");
        response = vm.GetFunction("Response");
        lua_State* L = vm.state();
        lua_getglobal(L, "Response");
        rawResponse = luaL_ref(L, LUA_REGISTRYINDEX);
        for (Loops& copy : loops) {
            auto table = vm.Load(kLoops, "loops").Call<engine::lua::LuaTable>();
            copy.callMethod = table.GetFunction("callMethod");
            copy.readField = table.GetFunction("readField");
        }
    }

    struct Loops {
        LuaFunction callMethod, readField;
    };

    LuaState vm;
    Connection connection;
    LuaFunction response;
    Loops loops[3];  // by Variant
    int rawResponse = LUA_NOREF;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void CallRaw() {
    lua_State* L = Shared().vm.state();
    lua_rawgeti(L, LUA_REGISTRYINDEX, Shared().rawResponse);
    lua_pushinteger(L, 7);
    lua_pushlstring(L, kPayload.data(), kPayload.size());
    if (lua_pcall(L, 2, 0, 0) != 0) std::abort();
}

void CallBound() {
    Shared().response.Call(7, kPayload);
}

// A Lua loop of kCallsPerRun method calls or field reads on a raw or a bound
// object: the time per loop over kCallsPerRun is the time per Lua access.
// Each variant runs its own copy of the loop (see kLoops).
struct LuaLoop {
    LuaLoop(bool field, Variant variant) {
        Fixture& fixture = Shared();
        const Fixture::Loops& loops = fixture.loops[static_cast<int>(variant)];
        loop = field ? loops.readField : loops.callMethod;
        lua_State* L = fixture.vm.state();
        if (variant == Variant::Bound)
            engine::lua::detail::PushArg(L, &fixture.connection);
        else
            PushRawConnection(L, &fixture.connection, variant == Variant::Checked, field);
        object = engine::lua::Stack<engine::lua::LuaValue>::Check(L, -1);
        lua_pop(L, 1);
    }
    void operator()() const { loop.Call(object, kCallsPerRun); }

    LuaFunction loop;
    engine::lua::LuaValue object;
};

template <class F>
void Measure(benchmark::State& state, const F& body, int perIteration) {
    for (auto _ : state) body();
    state.SetItemsProcessed(state.iterations() * perIteration);
}

void NativeToLua_Raw(benchmark::State& state) {
    Measure(state, CallRaw, 1);
}
void NativeToLua_Binding(benchmark::State& state) {
    Measure(state, CallBound, 1);
}
void LuaToNative_Raw(benchmark::State& state) {
    Measure(state, LuaLoop(false, Variant::Checked), kCallsPerRun);
}
void LuaToNative_RawUnchecked(benchmark::State& state) {
    Measure(state, LuaLoop(false, Variant::Unchecked), kCallsPerRun);
}
void LuaToNative_Binding(benchmark::State& state) {
    Measure(state, LuaLoop(false, Variant::Bound), kCallsPerRun);
}
void FieldRead_Raw(benchmark::State& state) {
    Measure(state, LuaLoop(true, Variant::Checked), kCallsPerRun);
}
void FieldRead_RawUnchecked(benchmark::State& state) {
    Measure(state, LuaLoop(true, Variant::Unchecked), kCallsPerRun);
}
void FieldRead_Binding(benchmark::State& state) {
    Measure(state, LuaLoop(true, Variant::Bound), kCallsPerRun);
}

template <class Raw, class Bound>
void Ratio(benchmark::State& state, const Raw& raw, const Bound& bound, int batch) {
    InterleavedRatio(state, raw, bound, batch, "raw", "binding");
}

void Ratio_NativeToLua(benchmark::State& state) {
    Ratio(state, CallRaw, CallBound, 200);
}
void Ratio_LuaToNative(benchmark::State& state) {
    Ratio(state, LuaLoop(false, Variant::Checked), LuaLoop(false, Variant::Bound), 1);
}
void Ratio_FieldRead(benchmark::State& state) {
    Ratio(state, LuaLoop(true, Variant::Checked), LuaLoop(true, Variant::Bound), 1);
}
void Ratio_LuaToNative_Unchecked(benchmark::State& state) {
    Ratio(state, LuaLoop(false, Variant::Unchecked), LuaLoop(false, Variant::Bound), 1);
}
void Ratio_FieldRead_Unchecked(benchmark::State& state) {
    Ratio(state, LuaLoop(true, Variant::Unchecked), LuaLoop(true, Variant::Bound), 1);
}

BENCHMARK(NativeToLua_Raw);
BENCHMARK(NativeToLua_Binding);
BENCHMARK(LuaToNative_Raw);
BENCHMARK(LuaToNative_RawUnchecked);
BENCHMARK(LuaToNative_Binding);
BENCHMARK(FieldRead_Raw);
BENCHMARK(FieldRead_RawUnchecked);
BENCHMARK(FieldRead_Binding);
BENCHMARK(Ratio_NativeToLua)->Iterations(20000);
BENCHMARK(Ratio_LuaToNative)->Iterations(20000);
BENCHMARK(Ratio_FieldRead)->Iterations(20000);
BENCHMARK(Ratio_LuaToNative_Unchecked)->Iterations(20000);
BENCHMARK(Ratio_FieldRead_Unchecked)->Iterations(20000);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* raw = "raw trusts self";
    reporter.PrintRatios({{"native -> Lua call", "Ratio_NativeToLua", 1.2},
                          {"Lua -> native method", "Ratio_LuaToNative", 1.5},
                          {"field read", "Ratio_FieldRead", 1.5},
                          {"method, unchecked raw", "Ratio_LuaToNative_Unchecked", 0, raw},
                          {"field, unchecked raw", "Ratio_FieldRead_Unchecked", 0, raw}},
                         22);
    benchmark::Shutdown();
    return 0;
}
