#pragma once

#include <memory>
#include <string>

struct lua_State;

namespace engine::pb::test {

// A real LuaJIT state with the standard libraries, pb preloaded and the
// fixture types loaded. Its prelude defines helpers for the test chunks:
// readfile, hex, unhex, CASES and case(name), contains(actual, expected),
// keys(t) and expect_error(fragment, f, ...).
class PbLua {
  public:
    PbLua();

    // Runs a chunk; returns its error with a traceback, or "" when it succeeded.
    std::string run(const std::string& chunk);
    lua_State* state() const { return L_.get(); }

  private:
    struct Close {
        void operator()(lua_State* L) const;
    };
    std::unique_ptr<lua_State, Close> L_;
};

}  // namespace engine::pb::test
