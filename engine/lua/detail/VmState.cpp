/*
 * Sets up the binding layer's state for one machine and serves it to bound functions. The
 * constructor stores its own address in the registry, where From finds it, then creates the helper
 * references, the object cache, the metatables and the globals IsAlive and IsNull. PushObject
 * looks in the cache first and builds a new box, with a class picked by ClassForObject, when it
 * finds none. CollectBox destroys a box when Lua finalizes it. PushObject leaves one value on the
 * stack, while SetGlobal takes one off.
 */
#include "engine/lua/detail/VmState.h"

#include <stdexcept>

#include "engine/lua/detail/Box.h"
#include "engine/lua/detail/Call.h"
#include "engine/lua/detail/Registry.h"
#include "engine/lua/detail/TypeTag.h"

namespace engine::lua::detail {

int CreateArrayMetatable(lua_State* L);

namespace {

// The registry key is this variable's address, not its value, so it cannot clash with a string or
// integer key.
constexpr char kStateKey = 0;

void* StateKey() {
    return const_cast<char*>(&kStateKey);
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
    // Pushing the function moves the top, so a relative index is made absolute first: with five
    // values on the stack, -1 becomes 5.
    if (table < 0) table = lua_gettop(L) + table + 1;
    lua_pushcfunction(L, function);
    lua_setfield(L, table, name);
}

}  // namespace

int CollectBox(lua_State* L) {
    Box* box = ToBox(L, 1);
    if (!box) return 0;
    // The userdata's memory belongs to Lua, so the cases run destructors in place and free nothing
    // themselves. The kind decides which box type the memory holds.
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
            // The held value goes first, through its own destroy function if it has one, and then
            // the box around it.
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
    // Registered before anything else, so that From already works for the later steps of this
    // constructor.
    lua_pushlightuserdata(L, StateKey());
    lua_pushlightuserdata(L, this);
    lua_rawset(L, LUA_REGISTRYINDEX);

    lua_pushcfunction(L, MessageHandler);
    life_->traceback = NewRef(L);

    // The cache has weak values: being listed in it does not keep an object's userdata from being
    // collected.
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
    // The chunk returns the getter and then the setter, so the setter is on top and is taken
    // first. Swapping these two lines would swap the functions.
    life_->tableSet = NewRef(L);
    life_->tableGet = NewRef(L);

    CompileFactories();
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
    // The result is used unchecked, so a VmState must have been constructed for this machine
    // before. The lookup leaves the stack as it was.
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
    // The class info lives on the heap, so this reference and the raw pointers in known_ and
    // byTag_ stay good when the maps rehash.
    ClassInfo& info = *cls;
    classes_.emplace(type, std::move(cls));
    known_.insert(&info);
    byTag_.emplace(tag, &info);
    CreateClassTables(info, collectable);
    return info;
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
    // For "a.b.c" the loop steps from the globals table into a and then b, and leaves "c" in rest
    // for the final store. A name without a dot skips the loop.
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
            // The stack is parent, new table, name, new table, so -4 is the parent. The store
            // leaves the new table on top as the next one to enter.
            lua_rawset(L, -4);
        } else if (!lua_istable(L, -1)) {
            // Drops the value too, so the stack is the same after a failure as after a success.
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
    // The object's actual class is preferred, then the type it was pushed as, and last plain
    // Object. PushObject uses the result unchecked, so Object itself has to be registered.
    if (const ClassInfo* dynamic = Find(typeid(object));
        dynamic && dynamic->kind() == ClassKind::Object)
        return dynamic;
    if (const ClassInfo* declared = Find(staticType);
        declared && declared->kind() == ClassKind::Object)
        return declared;
    return Find(typeid(Object));
}

// A handle made for a base (the object's own class unregistered, or
// registered later) moves to a more derived registered class it is pushed
// as. The handle is on top of the stack.
void VmState::Upgrade(lua_State* L, ObjectBox& box, const std::type_info& staticType) const {
    const ClassInfo* declared = Find(staticType);
    if (!declared || declared == box.cls || declared->kind() != ClassKind::Object ||
        !declared->IsA(box.cls->tag()))
        return;
    // The box's class and its metatable change together, so both describe the same class.
    box.cls = declared;
    PushRef(L, declared->TableRef(Slot::Metatable));
    lua_setmetatable(L, -2);
}

void VmState::PushObject(lua_State* L, Object& object, const std::type_info& staticType,
                         std::unique_ptr<Object> owned) {
    PushRef(L, objectCache_);
    // The address of the object's life block is the cache key, so pushing an object again finds
    // the same userdata and Lua's equality holds.
    void* slot = const_cast<ObjectLife*>(object.life().get());
    lua_pushlightuserdata(L, slot);
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1)) {
        auto* box = static_cast<ObjectBox*>(lua_touserdata(L, -1));
        // An object first pushed without ownership can hand it over later; a push without it
        // leaves the box's ownership alone.
        if (owned) box->owned = std::move(owned);
        if (box->cls->type() != staticType) Upgrade(L, *box, staticType);
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    const ClassInfo* cls = ClassForObject(object, staticType);
    void* memory = lua_newuserdata(L, sizeof(ObjectBox));
    // The box is constructed before it gets its metatable, so no metamethod can meet raw memory.
    new (memory) ObjectBox(cls, Ref<Object>(&object), std::move(owned));
    PushRef(L, cls->TableRef(Slot::Metatable));
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, slot);
    lua_pushvalue(L, -2);
    // The stack is cache, box, key, box, so -4 is the cache; removing that next leaves just the
    // box.
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

}  // namespace engine::lua::detail
