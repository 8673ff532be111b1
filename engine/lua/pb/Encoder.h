#pragma once

#include <stdexcept>
#include <string>

#include "engine/lua/pb/Schema.h"
#include "engine/lua/pb/Wire.h"

struct lua_State;

namespace engine::pb {

// A Lua value that cannot be encoded as its field. The path names the field
// from the top message down, e.g. "items[3].count".
class EncodeError : public std::runtime_error {
  public:
    explicit EncodeError(const std::string& reason) : std::runtime_error(reason) {}
    const std::string& path() const { return path_; }
    void within(const std::string& outer) {
        bool index = !path_.empty() && path_.front() == '[';
        path_ = path_.empty() ? outer : outer + (index ? "" : ".") + path_;
    }

  private:
    std::string path_;
};

// Appends the encoding of the table at stack index `index` to `out`; `names`
// is the stack index of the field name array. Runs inside a pb function
// (the database is its first upvalue); `gatherers` is Database::gatherers.
void encodeMessage(lua_State* L, const MessageType& type, int index, int names, bool gatherers,
                   Writer& out);

}  // namespace engine::pb
