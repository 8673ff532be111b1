#pragma once

#include <memory>

struct lua_State;

namespace engine::lua::detail {

// Shared by the machine and every reference into it. Cleared before the
// machine closes, so a reference that outlives it can tell without touching it.
struct VmLife {
    lua_State* L = nullptr;
    // Registry references of helpers every call needs (LUA_NOREF until set).
    int traceback = -2;  // the message handler
    int tableGet = -2;   // function(t, k) return t[k] end
    int tableSet = -2;   // function(t, k, v) t[k] = v end
    // The handler's own function object: a slot holding it holds the handler
    // (the registry keeps it alive, so no other object takes its address).
    const void* handlerObject = nullptr;
    // Native functions of ours running inside Lua.
    int nativeDepth = 0;
};

// Counts a native function running on behalf of Lua.
class NativeScope {
  public:
    explicit NativeScope(VmLife* life) : life_(life) { ++life_->nativeDepth; }
    ~NativeScope() { --life_->nativeDepth; }
    NativeScope(const NativeScope&) = delete;
    NativeScope& operator=(const NativeScope&) = delete;

  private:
    VmLife* life_;
};

// One registry reference, released by its last holder while the machine lives.
class RefSlot {
  public:
    RefSlot(std::shared_ptr<VmLife> vm, int ref) : vm_(std::move(vm)), ref_(ref) {}
    ~RefSlot();
    RefSlot(const RefSlot&) = delete;
    RefSlot& operator=(const RefSlot&) = delete;

    lua_State* state() const { return vm_->L; }
    const VmLife& vm() const { return *vm_; }
    const std::shared_ptr<VmLife>& life() const { return vm_; }
    int ref() const { return ref_; }

  private:
    std::shared_ptr<VmLife> vm_;
    int ref_;
};

}  // namespace engine::lua::detail
