#pragma once

#include <lua.hpp>

#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Object.h"
#include "engine/lua/detail/ClassInfo.h"
#include "engine/lua/detail/VmLife.h"

namespace engine::lua::detail {

struct ObjectBox;

// Everything the binding layer keeps per machine. Found from any lua_State of
// the machine through the registry, so bound functions need no global state.
class VmState {
  public:
    VmState(lua_State* L, std::shared_ptr<VmLife> life);
    ~VmState();
    VmState(const VmState&) = delete;
    VmState& operator=(const VmState&) = delete;

    static VmState& From(lua_State* L);

    lua_State* state() const { return L_; }
    const std::shared_ptr<VmLife>& life() const { return life_; }

    // Classes ------------------------------------------------------------
    ClassInfo* Find(std::type_index type) const;
    ClassInfo* FindByTag(const void* tag) const {
        auto it = byTag_.find(tag);
        return it == byTag_.end() ? nullptr : it->second;
    }
    ClassInfo& AddClass(std::string name, std::type_index type, const void* tag, ClassKind kind,
                        bool collectable);
    void SetBase(ClassInfo& derived, const ClassInfo& base);
    bool Knows(const void* classInfo) const { return known_.count(classInfo) != 0; }
    // Lua name of a type, or its C++ name when it is not registered.
    std::string NameOf(const std::type_info& type) const;

    // Puts a callable under `name` in one of the class's tables. A second
    // callable under the same name turns the entry into an overload set.
    void AddCallable(ClassInfo& cls, Slot slot, std::string_view name,
                     std::unique_ptr<Record> record, lua_CFunction dispatch);
    // Stores the value on top of the stack (popped) in one of the class's tables.
    void SetRaw(ClassInfo& cls, Slot slot, std::string_view name);
    // A callable that belongs to no class (a global function).
    Record& Keep(std::unique_ptr<Record> record);

    // Stores the value on top of the stack (popped) under a dotted global name,
    // creating the tables on the way.
    void SetGlobal(std::string_view dottedName);

    // Objects ------------------------------------------------------------
    // Pushes the one userdata of a live object onto L (the calling thread:
    // the main one or a coroutine), creating it on first use.
    void PushObject(lua_State* L, Object& object, const std::type_info& staticType,
                    std::unique_ptr<Object> owned = nullptr);

    int arrayMetatable() const { return arrayMeta_; }
    int callableMetatable() const { return callableMeta_; }

  private:
    void CompileFactories();
    void CreateClassTables(ClassInfo& cls, bool collectable);
    void AdoptNested(const ClassInfo& cls);
    void Upgrade(lua_State* L, ObjectBox& box, const std::type_info& staticType) const;
    const ClassInfo* ClassForObject(const Object& object, const std::type_info& staticType) const;

    lua_State* L_;
    std::shared_ptr<VmLife> life_;
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> classes_;
    std::unordered_map<const void*, ClassInfo*> byTag_;
    std::unordered_set<const void*> known_;
    std::vector<std::unique_ptr<Record>> globals_;
    int objectCache_ = LUA_NOREF;
    int instanceFactory_ = LUA_NOREF;
    int classFactory_ = LUA_NOREF;
    int arrayMeta_ = LUA_NOREF;
    int callableMeta_ = LUA_NOREF;
};

}  // namespace engine::lua::detail
