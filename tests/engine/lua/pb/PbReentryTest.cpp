// Finalizers run inside any allocating call, so pb functions can be entered
// again while an encode or decode is still running.
#include <gtest/gtest.h>

#include "PbLua.h"

namespace engine::pb::test {

namespace {

// Defines garbage(f): leaves many proxies whose finalizers call f, so that
// the collector runs f from within whatever allocates next.
const char* const kGarbage = R"lua(
    function garbage(f, n)
      for _ = 1, n or 50 do
        local p = newproxy(true)
        getmetatable(p).__gc = f
      end
    end
)lua";

}  // namespace

// Runs one encode inside another and checks that neither spoils the other's bytes, as they would
// if both wrote to one shared buffer without care. The two messages differ in type and length, 100
// characters of str against 150 of name, so mixed output would not match.
TEST(PbReentry, EncodeInsideAFinalizerKeepsBothResults) {
    PbLua lua;
    // A pause of 100 starts a new collection cycle as soon as one ends, and the high step
    // multiplier makes cycles finish quickly, so finalizers land inside many of the 2000 encodes.
    // Mismatches are counted and checked at the end; the nested counter proves that the situation
    // really arose.
    EXPECT_EQ(lua.run(std::string(kGarbage) + R"lua(
        local inner = {str = string.rep("inner", 20), i32 = 9}
        local innerBytes = pb.encode("pbtest.Scalars", inner)
        local outer = {name = string.rep("outer", 30), children = {{name = "a"}, {name = "b"}}}
        local outerBytes = pb.encode("pbtest.Tree", outer)
        local bad, nested = 0, 0
        collectgarbage("setpause", 100)
        collectgarbage("setstepmul", 1000)
        for _ = 1, 2000 do
          garbage(function()
            nested = nested + 1
            if pb.encode("pbtest.Scalars", inner) ~= innerBytes then bad = bad + 1 end
          end, 5)
          if pb.encode("pbtest.Tree", outer) ~= outerBytes then bad = bad + 1 end
        end
        collectgarbage()
        assert(nested > 0, "no finalizer ran")
        assert(bad == 0, bad .. " corrupted encodings")
    )lua"),
              "");
}

// Here the finalizers drop and reload the types while a decode, an encode or a reflection call may
// still be using them. A finalizer loads the set again before it returns, so the interrupted call
// can still look types up.
TEST(PbReentry, ReloadingInsideAFinalizerDuringDecodeFreesNothingInUse) {
    PbLua lua;
    // Rounds divisible by 3 clear just pbtest.Maps before the decodes, the others clear
    // everything, which covers both forms of clear. Encoding the decoded table must reproduce the
    // original bytes.
    EXPECT_EQ(lua.run(std::string(kGarbage) + R"lua(
        local set = readfile("types.pb")
        local items = {}
        for i = 1, 30 do items[i] = {i32 = i, str = "item" .. i, color = "RED"} end
        local bytes = pb.encode("pbtest.Repeated", {items = items, names = {"a", "b"}})
        local tree = pb.encode("pbtest.Tree", {name = "r", children = {{name = "a", leaf = {weight = 1}}}})
        local reloads = 0
        collectgarbage("setpause", 100)
        collectgarbage("setstepmul", 1000)
        for round = 1, 100 do
          garbage(function()
            reloads = reloads + 1
            if round % 3 == 0 then pb.clear("pbtest.Maps") else pb.clear() end
            assert(pb.load(set))
          end, 3)
          local r = assert(pb.decode("pbtest.Repeated", bytes))
          assert(#r.items == 30 and r.items[30].str == "item30" and r.names[2] == "b")
          local t = assert(pb.decode("pbtest.Tree", tree))
          assert(t.children[1].leaf.weight == 1)
          -- the same from inside encode
          garbage(function() reloads = reloads + 1; pb.clear(); assert(pb.load(set)) end, 3)
          assert(pb.encode("pbtest.Repeated", r) == bytes)
          -- and from inside the reflection calls, which push names they hold
          garbage(function() reloads = reloads + 1; pb.clear(); assert(pb.load(set)) end, 3)
          local n = 0
          for name, _, type, default in pb.fields("pbtest2.Defaults") do n = n + 1 end
          assert(n == 18 and select(4, pb.field("pbtest2.Defaults", "str")) == "hello")
        end
        collectgarbage()
        assert(reloads > 0, "no finalizer ran")
        -- and everything still works once the calls are done
        assert(pb.decode("pbtest.Repeated", bytes).items[1].i32 == 1)
    )lua"),
              "");
}

}  // namespace engine::pb::test
