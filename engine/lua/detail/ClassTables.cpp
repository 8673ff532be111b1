// The Lua side of a registered class: its member tables, the instance
// metatable and the class table, and the callables placed in them.

#include <string>

#include "engine/lua/detail/Box.h"
#include "engine/lua/detail/Registry.h"
#include "engine/lua/detail/VmState.h"

namespace engine::lua::detail {

namespace {

// Instance lookups run as Lua functions: LuaJIT compiles them, and a method
// found in the method table costs no C call at all.
constexpr std::string_view kInstanceFactory = R"lua(
local methods, getters, setters, miss, missSet = ...
return function(self, key)
  local m = methods[key]
  if m ~= nil then return m end
  local g = getters[key]
  if g ~= nil then return g(self) end
  return miss(self, key)
end, function(self, key, value)
  local s = setters[key]
  if s ~= nil then return s(self, value) end
  return missSet(self, key, value)
end
)lua";

// Class tables hold static functions, constants and enumerations raw; static
// fields and properties go through these. Unknown keys may be added by scripts.
constexpr std::string_view kClassFactory = R"lua(
local getters, setters, links, methods, name = ...
local rawset, error, tostring = rawset, error, tostring
return function(t, key)
  local g = getters[key]
  if g ~= nil then return g() end
  local base = links.base
  if base ~= nil and key ~= "New" then
    local v = base[key]
    if v ~= nil then return v end
  end
  return methods[key]
end, function(t, key, value)
  local s = setters[key]
  if s ~= nil then return s(value) end
  if getters[key] ~= nil then error("'" .. tostring(key) .. "' of " .. name .. " is read-only", 2) end
  rawset(t, key, value)
end
)lua";

// Loads the chunk without running it. Each later call of the stored chunk receives one class's
// tables through its varargs and returns a fresh pair of closures. The leading "=" in the names
// makes Lua show them unchanged in error messages.
int CompileFactory(lua_State* L, std::string_view code, const char* name) {
    if (luaL_loadbuffer(L, code.data(), code.size(), name) != 0) lua_error(L);
    return NewRef(L);
}

// Gives printable text for a key of any type; a table key becomes "table". A number is converted
// to a string in its own stack slot, so any look-up with the key has to come before this call.
const char* KeyText(lua_State* L, int index) {
    int type = lua_type(L, index);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) return lua_tostring(L, index);
    return luaL_typename(L, index);
}

// (self, key): nothing found in the member tables.
int MissingMember(lua_State* L) {
    Box* box = ToBox(L, 1);
    // Only a destroyed object makes a missing key an error; on a live one it reads as nil, as with
    // a plain table. Methods are found earlier, in the method table, so reading one from a
    // destroyed object still works and the call itself reports the problem.
    if (IsDeadObject(box))
        return luaL_error(L, "attempt to read '%s' of a destroyed %s", KeyText(L, 2),
                          box->cls->name().c_str());
    lua_pushnil(L);
    return 1;
}

// (self, key, value): upvalues are the class info and its getter table.
int MissingSetter(lua_State* L) {
    Box* box = ToBox(L, 1);
    // The box names the class of the actual object. The upvalue stands in when self is not a box
    // with a class.
    const char* className =
        box && box->cls
            ? box->cls->name().c_str()
            : static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)))->name().c_str();
    if (IsDeadObject(box))
        return luaL_error(L, "attempt to write '%s' of a destroyed %s", KeyText(L, 2), className);
    lua_pushvalue(L, 2);
    // An ordinary get rather than a raw one, because the getter table reaches the base's getters
    // through __index. A property with an inherited getter and no setter is therefore reported as
    // read-only, not as missing.
    lua_gettable(L, lua_upvalueindex(2));
    if (!lua_isnil(L, -1))
        return luaL_error(L, "'%s' of %s is read-only", KeyText(L, 2), className);
    return luaL_error(L, "%s has no member '%s'", className, KeyText(L, 2));
}

int InstanceToString(lua_State* L) {
    Box* box = ToBox(L, 1);
    if (!box || !box->cls) {
        lua_pushstring(L, "(unknown userdata)");
        return 1;
    }
    const char* className = box->cls->name().c_str();
    if (box->kind == BoxKind::Object) {
        // The handle can be empty while its userdata lives on, so it is tested before name and id
        // are read.
        const Object* object = static_cast<ObjectBox*>(box)->ref.get();
        if (!object)
            lua_pushfstring(L, "%s: destroyed", className);
        else
            lua_pushfstring(L, "%s: %s (%d)", className, object->name().c_str(),
                            object->GetInstanceID());
        return 1;
    }
    lua_pushfstring(L, "%s: %p", className, lua_touserdata(L, 1));
    return 1;
}

int ClassToString(lua_State* L) {
    auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    lua_pushfstring(L, "class %s", cls->name().c_str());
    return 1;
}

// Pushes the value under a dotted global name read raw, or nil.
void PushRawPath(lua_State* L, std::string_view dottedName) {
    // Keeps exactly one value on the stack per round. For "A.B" the globals table is replaced by
    // A, then A by B; if A is not a table, the result is nil. Raw reads keep metamethods from
    // running on the way.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (std::size_t start = 0;;) {
        std::size_t dot = dottedName.find('.', start);
        // For the last part dot is npos, and substr cuts the oversized count down to the end of
        // the name.
        std::string_view part = dottedName.substr(start, dot - start);
        lua_pushlstring(L, part.data(), part.size());
        lua_rawget(L, -2);
        lua_remove(L, -2);
        if (dot == std::string_view::npos) return;
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_pushnil(L);
            return;
        }
        start = dot + 1;
    }
}

void SetField(lua_State* L, int table, const char* name, lua_CFunction function) {
    // A relative index would point one slot too low after the push, so it is made absolute first:
    // -1 with top 4 becomes 4.
    if (table < 0) table = lua_gettop(L) + table + 1;
    lua_pushcfunction(L, function);
    lua_setfield(L, table, name);
}

}  // namespace

// Has to run before the first CreateClassTables, which calls both stored chunks.
void VmState::CompileFactories() {
    instanceFactory_ = CompileFactory(L_, kInstanceFactory, "=instance index");
    classFactory_ = CompileFactory(L_, kClassFactory, "=class index");
}

// Builds the tables of one class and publishes the class table under its global name. The address
// of cls goes into closures and into the class metatable as a light userdata, so the ClassInfo
// must neither move nor die while scripts can reach them.
void VmState::CreateClassTables(ClassInfo& cls, bool collectable) {
    lua_State* L = L_;
    int top = lua_gettop(L);
    for (Slot slot :
         {Slot::Methods, Slot::Getters, Slot::Setters, Slot::StaticGetters, Slot::StaticSetters}) {
        lua_newtable(L);
        cls.refs_[static_cast<int>(slot)] = NewRef(L);
    }
    lua_newtable(L);
    cls.links_ = NewRef(L);

    // Instance metatable.
    lua_newtable(L);
    int meta = lua_gettop(L);
    PushRef(L, instanceFactory_);
    PushRef(L, cls.TableRef(Slot::Methods));
    PushRef(L, cls.TableRef(Slot::Getters));
    PushRef(L, cls.TableRef(Slot::Setters));
    lua_pushcfunction(L, MissingMember);
    lua_pushlightuserdata(L, &cls);
    PushRef(L, cls.TableRef(Slot::Getters));
    lua_pushcclosure(L, MissingSetter, 2);
    // The five arguments match the varargs of the instance chunk in order. The index function is
    // returned first and lies lower, so __newindex is stored before __index.
    lua_call(L, 5, 2);
    lua_setfield(L, meta, "__newindex");
    lua_setfield(L, meta, "__index");
    SetField(L, meta, "__tostring", InstanceToString);
    if (collectable) SetField(L, meta, "__gc", CollectBox);
    cls.refs_[static_cast<int>(Slot::Metatable)] = NewRef(L);

    // Class table and its metatable.
    lua_newtable(L);
    int table = lua_gettop(L);
    lua_newtable(L);
    int classMeta = lua_gettop(L);
    PushRef(L, classFactory_);
    PushRef(L, cls.TableRef(Slot::StaticGetters));
    PushRef(L, cls.TableRef(Slot::StaticSetters));
    // Still empty at this point. The class index function reads links.base on each look-up, so a
    // base set later by SetBase takes effect without new closures.
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.links_);
    PushRef(L, cls.TableRef(Slot::Methods));
    lua_pushstring(L, cls.name().c_str());
    lua_call(L, 5, 2);
    lua_setfield(L, classMeta, "__newindex");
    lua_setfield(L, classMeta, "__index");
    lua_pushlightuserdata(L, &cls);
    lua_pushcclosure(L, ClassToString, 1);
    lua_setfield(L, classMeta, "__tostring");
    lua_pushlightuserdata(L, &cls);
    // This entry marks a table as a class: ToClass and Describe read it raw from the metatable.
    lua_setfield(L, classMeta, "__classinfo");
    lua_setmetatable(L, table);
    cls.refs_[static_cast<int>(Slot::ClassTable)] = NewRef(L);
    lua_settop(L, top);

    // Has to come before SetGlobal, which puts the class table where the plain table was found.
    AdoptNested(cls);
    PushRef(L, cls.TableRef(Slot::ClassTable));
    SetGlobal(cls.name());
}

// A nested class bound before its outer one ("UIModRed.ListenStruct", then
// "UIModRed") left a plain table under the outer name: its entries move into
// the class table that takes the name.
void VmState::AdoptNested(const ClassInfo& cls) {
    lua_State* L = L_;
    int top = lua_gettop(L);
    PushRawPath(L, cls.name());
    // lua_getmetatable pushes a value when there is a metatable; the final settop clears it in
    // either case. A table with a metatable, such as an existing class table, is left alone.
    bool plainTable = lua_istable(L, -1) && !lua_getmetatable(L, -1);
    if (plainTable) {
        PushRef(L, cls.TableRef(Slot::ClassTable));
        lua_pushnil(L);
        while (lua_next(L, -3) != 0) {
            // The key is doubled because lua_rawset takes one copy together with the value, and
            // lua_next needs the other to go on. The raw write bypasses the __newindex of the
            // class table, so no static setter runs.
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -4);
        }
    }
    lua_settop(L, top);
}

// Inheritance works by chaining: each member table of the derived class gets a metatable whose
// __index is the same table of the base. Members added to the base later are visible at once, and
// a derived entry hides the base's. The base is kept by pointer and must outlive the derived
// class.
void VmState::SetBase(ClassInfo& derived, const ClassInfo& base) {
    lua_State* L = L_;
    derived.base_ = &base;
    for (Slot slot :
         {Slot::Methods, Slot::Getters, Slot::Setters, Slot::StaticGetters, Slot::StaticSetters}) {
        PushRef(L, derived.TableRef(slot));
        lua_newtable(L);
        PushRef(L, base.TableRef(slot));
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
        lua_pop(L, 1);
    }
    PushRef(L, derived.links_);
    PushRef(L, base.TableRef(Slot::ClassTable));
    lua_setfield(L, -2, "base");
    lua_pop(L, 1);

    // Lineages are flattened; recompute them all, a base may gain a base later.
    for (auto& [type, cls] : classes_) {
        cls->lineage_.clear();
        // If C derives from B and B from A, C gets the tags C, B, A. The walk ends only at a null
        // base, so the chain must not form a cycle.
        for (const ClassInfo* c = cls.get(); c; c = c->base_) cls->lineage_.push_back(c->tag_);
    }
}

// Takes the value from the top of the stack and pops it. The raw write leaves the base's table
// untouched and triggers no metamethod.
void VmState::SetRaw(ClassInfo& cls, Slot slot, std::string_view name) {
    lua_State* L = L_;
    PushRef(L, cls.TableRef(slot));
    lua_pushlstring(L, name.data(), name.size());
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

void VmState::AddCallable(ClassInfo& cls, Slot slot, std::string_view name,
                          std::unique_ptr<Record> record, lua_CFunction dispatch) {
    Record* added = record.get();
    added->SetLife(life_.get());
    // The class owns its records until it goes, even those replaced in callables_, because
    // closures that scripts kept still point to them.
    cls.records_.push_back(std::move(record));
    bool overloadable =
        slot == Slot::Methods || slot == Slot::ClassTable || slot == Slot::Metatable;
    auto key = std::make_pair(slot, std::string(name));
    auto it = cls.callables_.find(key);
    // The first callable under a name is bound directly with its own dispatch function. A second
    // getter or setter replaces the earlier one instead of forming an overload.
    if (!overloadable || it == cls.callables_.end()) {
        cls.callables_[key] = added;
        lua_pushlightuserdata(L_, added);
        lua_pushcclosure(L_, dispatch, 1);
        SetRaw(cls, slot, name);
        return;
    }
    // The second callable under a name wraps the first in an OverloadSet and rebinds the name to
    // it; a third finds the set and is only added, since the bound closure already points there. A
    // closure a script fetched before the rebinding goes on calling the first callable alone.
    auto* set = dynamic_cast<OverloadSet*>(it->second);
    if (!set) {
        auto owned = std::make_unique<OverloadSet>(added->owner(), added->member(), added->kind());
        set = owned.get();
        set->SetLife(life_.get());
        cls.records_.push_back(std::move(owned));
        set->Add(it->second);
        it->second = set;
        lua_pushlightuserdata(L_, set);
        lua_pushcclosure(L_, DispatchRecord, 1);
        SetRaw(cls, slot, name);
    }
    set->Add(added);
}

}  // namespace engine::lua::detail
