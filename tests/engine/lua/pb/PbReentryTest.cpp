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

TEST(PbReentry, EncodeInsideAFinalizerKeepsBothResults) {
    PbLua lua;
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

}  // namespace engine::pb::test
