#include "engine/lua/detail/VmState.h"

#include <stdexcept>

#include "engine/lua/detail/Box.h"
#include "engine/lua/detail/Call.h"
#include "engine/lua/detail/TypeTag.h"

namespace engine::lua::detail {

int CreateArrayMetatable(lua_State* L);

namespace {

constexpr char kStateKey = 0;

void* StateKey() {
    return const_cast<char*>(&kStateKey);
}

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

int NewRef(lua_State* L) {
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

void PushRef(lua_State* L, int ref) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
}

int CompileFactory(lua_State* L, std::string_view code, const char* name) {
    if (luaL_loadbuffer(L, code.data(), code.size(), name) != 0) lua_error(L);
    return NewRef(L);
}

const char* KeyText(lua_State* L, int index) {
    int type = lua_type(L, index);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) return lua_tostring(L, index);
    return luaL_typename(L, index);
}

bool IsDeadObject(Box* box) {
    return box && box->kind == BoxKind::Object && !static_cast<ObjectBox*>(box)->ref.get();
}

// (self, key): nothing found in the member tables.
int MissingMember(lua_State* L) {
    Box* box = ToBox(L, 1);
    if (IsDeadObject(box))
        return luaL_error(L, "attempt to read '%s' of a destroyed %s", KeyText(L, 2),
                          box->cls->name().c_str());
    lua_pushnil(L);
    return 1;
}

// (self, key, value): upvalues are the class info and its getter table.
int MissingSetter(lua_State* L) {
    Box* box = ToBox(L, 1);
    const char* className =
        box && box->cls
            ? box->cls->name().c_str()
            : static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)))->name().c_str();
    if (IsDeadObject(box))
        return luaL_error(L, "attempt to write '%s' of a destroyed %s", KeyText(L, 2), className);
    lua_pushvalue(L, 2);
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

// IsAlive(value): false for nil and for destroyed objects, true otherwise.
bool Alive(lua_State* L) {
    if (lua_isnoneornil(L, 1)) return false;
    return !IsDeadObject(ToBox(L, 1));
}

int IsAliveFunction(lua_State* L) {
    lua_pushboolean(L, Alive(L));
    return 1;
}

int IsNullFunction(lua_State* L) {
    lua_pushboolean(L, !Alive(L));
    return 1;
}

void SetField(lua_State* L, int table, const char* name, lua_CFunction function) {
    if (table < 0) table = lua_gettop(L) + table + 1;
    lua_pushcfunction(L, function);
    lua_setfield(L, table, name);
}

}  // namespace

int CollectBox(lua_State* L) {
    Box* box = ToBox(L, 1);
    if (!box) return 0;
    switch (box->kind) {
        case BoxKind::Object: {
            auto* object = static_cast<ObjectBox*>(box);
            if (object->owned) {
                // Destructors are native code that may call back into Lua.
                NativeScope scope(VmState::From(L).life().get());
                object->~ObjectBox();
            } else {
                object->~ObjectBox();
            }
            break;
        }
        case BoxKind::Value: {
            auto* value = static_cast<ValueBox*>(box);
            if (value->destroy) {
                NativeScope scope(VmState::From(L).life().get());
                value->destroy(value->value);
            }
            value->~ValueBox();
            break;
        }
        case BoxKind::Array:
            static_cast<ArrayBox*>(box)->~ArrayBox();
            break;
        case BoxKind::Callable:
            static_cast<CallableBox*>(box)->~CallableBox();
            break;
    }
    box->magic = 0;
    return 0;
}

VmState::VmState(lua_State* L, std::shared_ptr<VmLife> life) : L_(L), life_(std::move(life)) {
    lua_pushlightuserdata(L, StateKey());
    lua_pushlightuserdata(L, this);
    lua_rawset(L, LUA_REGISTRYINDEX);

    lua_pushcfunction(L, MessageHandler);
    life_->traceback = NewRef(L);

    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    objectCache_ = NewRef(L);

    constexpr std::string_view accessors =
        "return function(t, k) return t[k] end, function(t, k, v) t[k] = v end";
    if (luaL_loadbuffer(L, accessors.data(), accessors.size(), "=table access") != 0) lua_error(L);
    lua_call(L, 0, 2);
    life_->tableSet = NewRef(L);
    life_->tableGet = NewRef(L);

    instanceFactory_ = CompileFactory(L, kInstanceFactory, "=instance index");
    classFactory_ = CompileFactory(L, kClassFactory, "=class index");
    arrayMeta_ = CreateArrayMetatable(L);

    lua_newtable(L);
    SetField(L, -1, "__gc", CollectBox);
    callableMeta_ = NewRef(L);

    lua_pushcfunction(L, IsAliveFunction);
    lua_setglobal(L, "IsAlive");
    lua_pushcfunction(L, IsNullFunction);
    lua_setglobal(L, "IsNull");
}

VmState::~VmState() = default;

VmState& VmState::From(lua_State* L) {
    lua_pushlightuserdata(L, StateKey());
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* state = static_cast<VmState*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return *state;
}

ClassInfo* VmState::Find(std::type_index type) const {
    auto it = classes_.find(type);
    return it == classes_.end() ? nullptr : it->second.get();
}

std::string VmState::NameOf(const std::type_info& type) const {
    if (const ClassInfo* cls = Find(type)) return cls->name();
    return CxxName(type);
}

ClassInfo& VmState::AddClass(std::string name, std::type_index type, const void* tag,
                             ClassKind kind, bool collectable) {
    auto cls = std::make_unique<ClassInfo>(std::move(name), type, tag, kind);
    ClassInfo& info = *cls;
    classes_.emplace(type, std::move(cls));
    known_.insert(&info);
    byTag_.emplace(tag, &info);
    CreateClassTables(info, collectable);
    return info;
}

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
    lua_setfield(L, classMeta, "__classinfo");
    lua_setmetatable(L, table);
    cls.refs_[static_cast<int>(Slot::ClassTable)] = NewRef(L);
    lua_settop(L, top);

    PushRef(L, cls.TableRef(Slot::ClassTable));
    SetGlobal(cls.name());
}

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
        for (const ClassInfo* c = cls.get(); c; c = c->base_) cls->lineage_.push_back(c->tag_);
    }
}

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
    cls.records_.push_back(std::move(record));
    bool overloadable =
        slot == Slot::Methods || slot == Slot::ClassTable || slot == Slot::Metatable;
    auto key = std::make_pair(slot, std::string(name));
    auto it = cls.callables_.find(key);
    if (!overloadable || it == cls.callables_.end()) {
        cls.callables_[key] = added;
        lua_pushlightuserdata(L_, added);
        lua_pushcclosure(L_, dispatch, 1);
        SetRaw(cls, slot, name);
        return;
    }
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

Record& VmState::Keep(std::unique_ptr<Record> record) {
    record->SetLife(life_.get());
    globals_.push_back(std::move(record));
    return *globals_.back();
}

void VmState::SetGlobal(std::string_view dottedName) {
    lua_State* L = L_;
    int value = lua_gettop(L);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    std::string_view rest = dottedName;
    for (auto dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
        std::string_view part = rest.substr(0, dot);
        rest.remove_prefix(dot + 1);
        lua_pushlstring(L, part.data(), part.size());
        lua_rawget(L, -2);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlstring(L, part.data(), part.size());
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        } else if (!lua_istable(L, -1)) {
            lua_settop(L, value - 1);
            throw std::logic_error("Lua name '" + std::string(dottedName) +
                                   "' passes through a non-table");
        }
        lua_remove(L, -2);
    }
    lua_pushlstring(L, rest.data(), rest.size());
    lua_pushvalue(L, value);
    lua_rawset(L, -3);
    lua_settop(L, value - 1);
}

const ClassInfo* VmState::ClassForObject(const Object& object,
                                         const std::type_info& staticType) const {
    if (const ClassInfo* dynamic = Find(typeid(object));
        dynamic && dynamic->kind() == ClassKind::Object)
        return dynamic;
    if (const ClassInfo* declared = Find(staticType);
        declared && declared->kind() == ClassKind::Object)
        return declared;
    return Find(typeid(Object));
}

void VmState::PushObject(Object& object, const std::type_info& staticType,
                         std::unique_ptr<Object> owned) {
    lua_State* L = L_;
    PushRef(L, objectCache_);
    void* slot = const_cast<ObjectLife*>(object.life().get());
    lua_pushlightuserdata(L, slot);
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1)) {
        if (owned) static_cast<ObjectBox*>(lua_touserdata(L, -1))->owned = std::move(owned);
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    const ClassInfo* cls = ClassForObject(object, staticType);
    void* memory = lua_newuserdata(L, sizeof(ObjectBox));
    new (memory) ObjectBox(cls, Ref<Object>(&object), std::move(owned));
    PushRef(L, cls->TableRef(Slot::Metatable));
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, slot);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

}  // namespace engine::lua::detail
