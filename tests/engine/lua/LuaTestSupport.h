#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/describe/CoreModule.h"
#include "engine/lua/Lua.h"
#include "engine/math/describe/MathModule.h"
#include "engine/reflect/Module.h"

namespace engine::lua::test {

// The value classes and the object root's members, which every binding test
// may use: the modules below the binding layer's own tests.
inline void OpenCoreClasses(LuaState& vm) {
    reflect::Install(MathModule());
    reflect::Install(CoreModule());
    reflect::OpenScripts(vm, {"math", "core"});
}

// A machine per test, with helpers to run snippets and read what they give.
class LuaTest : public ::testing::Test {
  protected:
    LuaTest() { OpenCoreClasses(vm); }

    void Run(const std::string& code) { vm.DoString(code, "test"); }

    // The value of a Lua expression converted to T.
    template <class T>
    T Eval(const std::string& expression) {
        return vm.Load("return " + expression, "test").Call<T>();
    }

    // The message of the error the code raises (fails the test if none).
    std::string ErrorOf(const std::string& code) {
        try {
            Run(code);
        } catch (const LuaError& error) {
            return error.message();
        }
        ADD_FAILURE() << "no error from: " << code;
        return {};
    }

    LuaState vm;
};

}  // namespace engine::lua::test
