/*
 * Carries calls from Lua into native records and turns C++ exceptions into Lua errors that name
 * the member and the bad argument. A dispatch function takes the record from its upvalue and calls
 * it; conversions report failure by throwing ArgError through the Throw functions.
 * PushCurrentException then builds the message, and lua_error raises it once the handler has been
 * left. OverloadSet fits the same path as a record that passes the call to one of its candidates.
 */
#include "engine/lua/detail/Record.h"

#include <cxxabi.h>
#include <lua.hpp>

#include <cstdlib>
#include <memory>

#include "engine/lua/detail/ArgError.h"
#include "engine/lua/detail/Box.h"
#include "engine/lua/detail/ClassInfo.h"
#include "engine/lua/detail/TypeTag.h"

namespace engine::lua::detail {

namespace {

std::string Where(lua_State* L) {
    // Level 1 is the function that called the native one, so the message points at the script's
    // line; the text is empty when no position is known.
    luaL_where(L, 1);
    std::string where = lua_tostring(L, -1);
    lua_pop(L, 1);
    return where;
}

std::string SelfError(const Record& record, const ArgError& error) {
    const std::string& member = record.member();
    if (error.reason() == ArgError::Reason::Destroyed) {
        const char* verb = record.kind() == MemberKind::Getter   ? "read"
                           : record.kind() == MemberKind::Setter ? "write"
                                                                 : "call";
        const char* preposition = record.kind() == MemberKind::Method ? "on" : "of";
        // The error text already reads "destroyed" plus the class, giving for instance "attempt to
        // call 'Move' on a destroyed Unit".
        return std::string("attempt to ") + verb + " '" + member + "' " + preposition + " a " +
               error.what();
    }
    return "calling '" + record.QualifiedName() + "' on bad self (" + error.what() + ")";
}

std::string ArgumentError(const Record& record, const ArgError& error) {
    bool self = record.HasSelf();
    if (self && error.index() == 1) return SelfError(record, error);
    if (record.kind() == MemberKind::Setter || record.kind() == MemberKind::StaticSetter)
        return "bad value for '" + record.QualifiedName() + "' (" + error.what() + ")";
    // ArgError counts stack slots, self included. For a method, slot 3 is reported as argument #2,
    // the number the script's author sees with colon syntax.
    int position = error.index() - (self ? 1 : 0);
    return "bad argument #" + std::to_string(position) + " to '" + record.QualifiedName() + "' (" +
           error.what() + ")";
}

}  // namespace

void PushCurrentException(lua_State* L, const Record& record) {
    try {
        // Throws the active exception again to sort it by type, so this may only be called from
        // inside a catch block.
        throw;
    } catch (const ArgError& error) {
        std::string text = Where(L) + ArgumentError(record, error);
        lua_pushlstring(L, text.data(), text.size());
    } catch (const std::exception& error) {
        std::string text = Where(L) + record.QualifiedName() + ": " + error.what();
        lua_pushlstring(L, text.data(), text.size());
    } catch (...) {
        // An exception without a C++ type is not ours to translate, for instance a Lua error
        // unwound by LuaJIT, and is passed on.
        if (!abi::__cxa_current_exception_type()) throw;
        std::string text = Where(L) + record.QualifiedName() + ": unknown C++ exception";
        lua_pushlstring(L, text.data(), text.size());
    }
}

namespace {

std::string ArgumentTypes(lua_State* L, int first) {
    std::string out = "(";
    for (int i = first; i <= lua_gettop(L); ++i) {
        if (i > first) out += ", ";
        out += Describe(L, i);
    }
    return out + ")";
}

}  // namespace

int DispatchRecord(lua_State* L) {
    auto* record = static_cast<Record*>(lua_touserdata(L, lua_upvalueindex(1)));
    NativeScope scope(record->life());
    try {
        return record->Call(L);
    } catch (...) {
        PushCurrentException(L, *record);
    }
    // Stands outside the catch block so that the exception is released before lua_error leaves the
    // function.
    return lua_error(L);
}

int DispatchOwnedRecord(lua_State* L) {
    // The closure's upvalue is the userdata itself, which keeps the record alive as long as the
    // closure.
    auto* box = static_cast<CallableBox*>(lua_touserdata(L, lua_upvalueindex(1)));
    NativeScope scope(box->record->life());
    try {
        return box->record->Call(L);
    } catch (...) {
        PushCurrentException(L, *box->record);
    }
    return lua_error(L);
}

bool OverloadSet::Matches(lua_State* L, bool exact) const {
    for (const Record* candidate : candidates_)
        if (candidate->Matches(L, exact)) return true;
    return false;
}

std::string OverloadSet::Signature(lua_State* L) const {
    std::string out;
    for (const Record* candidate : candidates_) {
        if (!out.empty()) out += " | ";
        out += candidate->Signature(L);
    }
    return out;
}

int OverloadSet::Call(lua_State* L) {
    // A destroyed self matches no candidate; say what is wrong instead.
    if (HasSelf())
        if (Box* box = ToBox(L, 1); IsDeadObject(box)) ThrowDestroyed(1, box->cls->name());
    // The first pass wants the exact argument count, the second also accepts fewer. With f(a, b)
    // registered before f(a), one argument picks f(a) even if b may be left out. Within a pass the
    // first match wins, so order of registration decides.
    for (bool exact : {true, false})
        for (Record* candidate : candidates_)
            if (candidate->Matches(L, exact)) return candidate->Call(L);
    // Self is left out of the listed types, so the list starts at slot 2 when there is one.
    throw Error("no overload matches the arguments " + ArgumentTypes(L, HasSelf() ? 2 : 1) +
                "; candidates: " + Signature(L));
}

std::string Describe(lua_State* L, int index) {
    if (Box* box = ToBox(L, index)) {
        // Arrays and callables have a null cls, so both have to return before the class name is
        // read.
        if (box->kind == BoxKind::Array) return "native array";
        if (box->kind == BoxKind::Callable) return "native function";
        if (box->kind == BoxKind::Object && !static_cast<ObjectBox*>(box)->ref.get())
            return "destroyed " + box->cls->name();
        return box->cls->name();
    }
    if (lua_type(L, index) == LUA_TTABLE && lua_getmetatable(L, index)) {
        lua_pushliteral(L, "__classinfo");
        lua_rawget(L, -2);
        auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, -1));
        lua_pop(L, 2);
        if (cls) return "class " + cls->name();
    }
    if (lua_type(L, index) == LUA_TNONE) return "no value";
    return luaL_typename(L, index);
}

void ThrowWrongType(lua_State* L, int index, const std::string& expected) {
    // The index stays a raw stack position here; ArgumentError later allows for self.
    throw ArgError(index, ArgError::Reason::WrongType,
                   expected + " expected, got " + Describe(L, index));
}

void ThrowBadValue(int index, std::string detail) {
    throw ArgError(index, ArgError::Reason::BadValue, std::move(detail));
}

void ThrowDestroyed(int index, const std::string& className) {
    throw ArgError(index, ArgError::Reason::Destroyed, "destroyed " + className);
}

std::string CxxName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns malloc memory, hence free as the deleter. If it fails, the mangled
    // name is returned.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

}  // namespace engine::lua::detail
