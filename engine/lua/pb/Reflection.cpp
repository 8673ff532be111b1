/*
 * Answers script queries about loaded types by looking names up in the schema and pushing what it
 * finds as plain Lua values. The registered functions and the two iterator closures carry the
 * database as upvalue 1, which databaseOf and pushFieldNames read. The iterators keep only names
 * and a position between steps and look the type up again each time, so a script may load or clear
 * types inside a loop. Code that keeps a schema pointer across Lua calls holds a TypesInUse
 * meanwhile.
 */
#include <cstdint>
#include <optional>
#include <string>

#include <lua.hpp>

#include "engine/lua/pb/Database.h"
#include "engine/lua/pb/Decoder.h"
#include "engine/lua/pb/Values.h"

// pb.type, pb.types, pb.field, pb.fields, pb.enum and pb.defaults. Unknown
// names give nil here; only encode and decode treat them as errors.
namespace engine::pb {

namespace {

// The leading dot marks a full name. Schema lookups strip it, so a script can pass the result
// straight back to these functions.
void pushDotted(lua_State* L, std::string_view fullName) {
    lua_pushliteral(L, ".");
    lua_pushlstring(L, fullName.data(), fullName.size());
    lua_concat(L, 2);
}

// name, basename, kind
int pushTypeInfo(lua_State* L, const Schema& schema, std::string_view name) {
    // Schema::add keeps a name in one map at most, so the order of the two lookups does not
    // matter. An unknown name pushes nothing and gives 0, which type and typesStep test for.
    if (const MessageType* m = schema.findMessage(name)) {
        pushDotted(L, m->fullName);
        lua_pushlstring(L, m->baseName.data(), m->baseName.size());
        lua_pushstring(L, m->isMapEntry ? "map" : "message");
        return 3;
    }
    if (const EnumType* e = schema.findEnum(name)) {
        pushDotted(L, e->fullName);
        lua_pushlstring(L, e->baseName.data(), e->baseName.size());
        lua_pushstring(L, "enum");
        return 3;
    }
    return 0;
}

// name, number, type, default, label, packed, oneof
int pushFieldInfo(lua_State* L, const MessageType& owner, const Field& f) {
    lua_pushlstring(L, f.name.data(), f.name.size());
    lua_pushinteger(L, f.number);
    // A linked type gives its full dotted name. A type name that did not resolve is given as
    // written in the schema, and only fields without a type name fall through to the keyword, such
    // as "int32".
    if (f.message)
        pushDotted(L, f.message->fullName);
    else if (f.enumType)
        pushDotted(L, f.enumType->fullName);
    else if (!f.typeName.empty())
        lua_pushstring(L, f.typeName.c_str());
    else
        lua_pushlstring(L, typeKeyword(f.type).data(), typeKeyword(f.type).size());
    if (f.repeated() || f.isMessageLike())
        lua_pushnil(L);
    else
        pushDefault(L, f);
    lua_pushstring(L, f.label == Label::Repeated   ? "repeated"
                      : f.label == Label::Required ? "required"
                                                   : "optional");
    lua_pushboolean(L, f.packed);
    // A negative index means the field is in no oneof. A synthetic one is reported as nil, since
    // it only wraps a proto3 optional field.
    const Oneof* oneof = f.oneof >= 0 ? &owner.oneofs[static_cast<size_t>(f.oneof)] : nullptr;
    if (oneof && !oneof->synthetic)
        lua_pushlstring(L, oneof->name.data(), oneof->name.size());
    else
        lua_pushnil(L);
    return 7;
}

// A number argument that is an exact int32: 1.5 or 2^32 + 1 must not find
// what their truncation would.
std::optional<int32_t> exactInt32(lua_State* L, int arg) {
    const lua_Number n = lua_tonumber(L, arg);
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected
    // before the cast, where it would be undefined.
    if (!(n >= INT32_MIN && n <= INT32_MAX)) return std::nullopt;
    const auto v = static_cast<int32_t>(n);
    if (static_cast<lua_Number>(v) != n) return std::nullopt;
    return v;
}

const MessageType* optMessage(lua_State* L, int arg) {
    return databaseOf(L).schema.findMessage(luaL_checkstring(L, arg));
}

int type(lua_State* L) {
    TypesInUse hold(databaseOf(L));
    int n = pushTypeInfo(L, databaseOf(L).schema, luaL_checkstring(L, 1));
    if (n == 0) lua_pushnil(L);
    return n == 0 ? 1 : n;
}

// Upvalues: database, array of names, next position.
int typesStep(lua_State* L) {
    TypesInUse hold(databaseOf(L));
    const Schema& schema = databaseOf(L).schema;
    for (auto i = static_cast<int>(lua_tointeger(L, lua_upvalueindex(3)));; ++i) {
        lua_rawgeti(L, lua_upvalueindex(2), i);
        if (lua_isnil(L, -1)) return 0;
        size_t n = 0;
        const char* name = lua_tolstring(L, -1, &n);
        // The position is stored before the type is pushed, so the next call resumes after this
        // name. The name stays on the stack meanwhile because pushTypeInfo reads its bytes through
        // a bare pointer.
        lua_pushinteger(L, i + 1);
        lua_replace(L, lua_upvalueindex(3));
        int pushed = pushTypeInfo(L, schema, {name, n});
        if (pushed > 0) return pushed;  // skip types cleared since the snapshot
        lua_pop(L, 1);
    }
}

// The names are copied into a Lua array owned by the closure, so types loaded during the loop are
// not visited.
int types(lua_State* L) {
    std::vector<std::string> names = databaseOf(L).schema.typeNames();
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_createtable(L, static_cast<int>(names.size()), 0);
    for (size_t i = 0; i < names.size(); ++i) {
        lua_pushlstring(L, names[i].data(), names[i].size());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    lua_pushinteger(L, 1);
    lua_pushcclosure(L, typesStep, 3);
    return 1;
}

int field(lua_State* L) {
    TypesInUse hold(databaseOf(L));
    const MessageType* owner = optMessage(L, 1);
    const Field* f = nullptr;
    if (owner && lua_type(L, 2) == LUA_TNUMBER) {
        auto number = exactInt32(L, 2);
        // Without the sign test, -1 would be cast to 4294967295 and searched for as a field
        // number.
        if (number && *number > 0) f = owner->fieldByNumber(static_cast<uint32_t>(*number));
    } else if (owner) {
        f = owner->fieldByName(luaL_checkstring(L, 2));
    }
    if (!f) {
        lua_pushnil(L);
        return 1;
    }
    return pushFieldInfo(L, *owner, *f);
}

// Upvalues: database, type name, next position (0-based).
int fieldsStep(lua_State* L) {
    TypesInUse hold(databaseOf(L));
    // A type replaced during the loop continues at the same position in its new definition; a
    // cleared one ends the loop.
    const MessageType* owner =
        databaseOf(L).schema.findMessage(lua_tostring(L, lua_upvalueindex(2)));
    auto i = static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(3)));
    if (!owner || i >= owner->fields.size()) return 0;
    lua_pushinteger(L, static_cast<lua_Integer>(i + 1));
    lua_replace(L, lua_upvalueindex(3));
    return pushFieldInfo(L, *owner, owner->fields[i]);
}

// An unknown type still gives an iterator, which ends at its first step.
int fields(lua_State* L) {
    luaL_checkstring(L, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, fieldsStep, 3);
    return 1;
}

int enumValue(lua_State* L) {
    TypesInUse hold(databaseOf(L));
    const EnumType* e = databaseOf(L).schema.findEnum(luaL_checkstring(L, 1));
    // lua_type does not convert, so the string "1" is looked up as a name and never as a number.
    if (e && lua_type(L, 2) == LUA_TNUMBER) {
        auto number = exactInt32(L, 2);
        if (const std::string* name = number ? e->nameOf(*number) : nullptr) {
            lua_pushlstring(L, name->data(), name->size());
            return 1;
        }
    } else if (e && lua_type(L, 2) == LUA_TSTRING) {
        size_t n = 0;
        const char* name = lua_tolstring(L, 2, &n);
        if (auto number = e->numberOf({name, n})) {
            lua_pushinteger(L, *number);
            return 1;
        }
    }
    lua_pushnil(L);
    return 1;
}

int defaults(lua_State* L) {
    TypesInUse hold(databaseOf(L));
    const MessageType* m = optMessage(L, 1);
    if (!m) {
        lua_pushnil(L);
        return 1;
    }
    // Dropping extra arguments fixes the indices used below: the result table lands at 2 and the
    // field names at 3.
    lua_settop(L, 1);
    lua_createtable(L, 0, static_cast<int>(m->fields.size()));
    pushFieldNames(L);
    decodeMessage(L, *m, {}, 2, 3, true);  // empty input cannot fail
    // A plain copy: the table shared by decoded messages must not change through it.
    lua_pushnil(L);
    lua_setmetatable(L, 2);
    if (m->hasDefaults) {
        pushDefaultsMetatable(L, *m, 3);
        lua_getfield(L, -1, "__index");
        const int shared = lua_gettop(L);
        lua_pushnil(L);
        while (lua_next(L, shared) != 0) {
            // lua_next needs the key left on the stack. The copy is moved under the value, giving
            // key, key, value; lua_rawset takes the upper two.
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, 2);
        }
    }
    lua_settop(L, 2);
    return 1;
}

}  // namespace

// Expects the module table on top of the stack. `db` must be an absolute index, since the pushes
// here would shift a relative one.
void registerReflection(lua_State* L, int db) {
    const luaL_Reg functions[] = {{"type", type},     {"types", types},    {"field", field},
                                  {"fields", fields}, {"enum", enumValue}, {"defaults", defaults}};
    for (const luaL_Reg& f : functions) {
        lua_pushvalue(L, db);
        lua_pushcclosure(L, f.func, 1);
        lua_setfield(L, -2, f.name);
    }
}

}  // namespace engine::pb
