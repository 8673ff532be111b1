#pragma once

#include <lua.hpp>

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/lua/detail/Record.h"

namespace engine::lua::detail {

class ClassInfo;

enum class BoxKind : std::uint8_t { Object, Value, Array, Callable };

// Common head of every userdata this layer creates. The magic word lets a
// bound function tell our userdata from a foreign library's.
struct Box {
    static constexpr std::uint64_t kMagic = 0x4C7561426F784331ull;

    explicit Box(BoxKind k, const ClassInfo* c) : kind(k), cls(c) {}

    std::uint64_t magic = kMagic;
    BoxKind kind;
    const ClassInfo* cls;  // the class the scripts see; null for arrays and callables
};

// A handle: never owns the object unless Lua created it (owned).
struct ObjectBox : Box {
    ObjectBox(const ClassInfo* c, Ref<Object> r, std::unique_ptr<Object> o)
        : Box(BoxKind::Object, c), ref(std::move(r)), owned(std::move(o)) {}

    Ref<Object> ref;
    std::unique_ptr<Object> owned;
};

// A copy of a native value; `value` points into the same userdata.
struct ValueBox : Box {
    ValueBox(const ClassInfo* c, void* v, void (*d)(void*))
        : Box(BoxKind::Value, c), value(v), destroy(d) {}

    void* value;
    void (*destroy)(void*);  // null when trivially destructible
};

// A native vector seen by scripts as an opaque array with 0-based indexing.
class ArrayBase {
  public:
    virtual ~ArrayBase() = default;
    virtual std::size_t Length() const = 0;
    virtual void PushAt(lua_State* L, std::size_t index) const = 0;
    // Converts the value at stack index `from`; throws ArgError.
    virtual void SetAt(lua_State* L, std::size_t index, int from) = 0;
    virtual const void* elementTag() const = 0;
};

struct ArrayBox : Box {
    explicit ArrayBox(std::unique_ptr<ArrayBase> a)
        : Box(BoxKind::Array, nullptr), array(std::move(a)) {}
    std::unique_ptr<ArrayBase> array;
};

// A native callable made at run time (a std::function handed to Lua).
struct CallableBox : Box {
    explicit CallableBox(std::unique_ptr<Record> r)
        : Box(BoxKind::Callable, nullptr), record(std::move(r)) {}
    std::unique_ptr<Record> record;
};

inline bool IsDeadObject(const Box* box) {
    return box && box->kind == BoxKind::Object && !static_cast<const ObjectBox*>(box)->ref.get();
}

// The __gc of every box: runs the destructor and unmarks the memory, so a
// userdata resurrected by a finaliser is no longer taken for a box.
int CollectBox(lua_State* L);

// Our box at a stack index, or null for anything else. lua_touserdata also
// answers for light userdata, whose lua_objlen is 0: two calls on the hot path.
inline Box* ToBox(lua_State* L, int index) {
    void* data = lua_touserdata(L, index);
    if (!data || lua_objlen(L, index) < sizeof(Box)) return nullptr;
    auto* box = static_cast<Box*>(data);
    return box->magic == Box::kMagic ? box : nullptr;
}

}  // namespace engine::lua::detail
