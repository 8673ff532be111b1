#pragma once

#include <stdexcept>
#include <string>

namespace engine::lua {

// Base of everything the binding layer throws at native code.
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A Lua error that came back from a protected call: the Lua message and the
// traceback taken where it was raised.
class LuaError : public Error {
  public:
    LuaError(std::string message, std::string traceback);

    const std::string& message() const { return message_; }
    const std::string& traceback() const { return traceback_; }

  private:
    std::string message_;
    std::string traceback_;
};

// A value that could not be converted to the native type asked for. Inside a
// bound function it becomes a Lua error naming the argument; in native code
// (the result of a call, a table read) it reaches the caller as is.
class ConversionError : public Error {
  public:
    using Error::Error;
};

// An error raised outside any protected call. The machine should be disposed.
class LuaPanic : public Error {
  public:
    using Error::Error;
};

}  // namespace engine::lua
