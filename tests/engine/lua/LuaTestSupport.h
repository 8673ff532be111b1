#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/lua/Lua.h"

namespace engine::lua::test {

// A machine per test, with helpers to run snippets and read what they give.
class LuaTest : public ::testing::Test {
  protected:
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
