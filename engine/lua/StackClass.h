#pragma once

// Conversions of registered classes: engine objects as handles, other classes
// as value copies, class tables as type arguments, other vectors as opaque
// native arrays.

#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/lua/Stack.h"
#include "engine/lua/detail/Box.h"
#include "engine/lua/detail/TypeTag.h"
#include "engine/lua/detail/VmState.h"

namespace engine::lua {

template <class T>
concept ObjectClass = std::is_base_of_v<Object, T>;

namespace detail {

template <class T>
std::string ClassName(lua_State* L) {
    return VmState::From(L).NameOf(typeid(T));
}

// The rarer cases of CheckObject, kept out of the inlined path.
template <ObjectClass T>
[[gnu::noinline]] T* CheckObjectSlow(lua_State* L, int index, bool allowNil) {
    Box* box = ToBox(L, index);
    if (box && box->kind == BoxKind::Object) {
        Object* object = static_cast<ObjectBox*>(box)->ref.get();
        if (!object) ThrowDestroyed(index, box->cls->name());
        if (box->cls->IsA(TypeTag<T>())) return static_cast<T*>(object);
        if (auto* derived = dynamic_cast<T*>(object)) return derived;
    } else if (allowNil && lua_isnoneornil(L, index)) {
        return nullptr;
    }
    ThrowWrongType(L, index, ClassName<T>(L));
}

// The object in the handle at `index`: checked against T's class (a checked
// downcast when the handle was made for a base), alive, else an ArgError.
template <ObjectClass T>
inline T* CheckObject(lua_State* L, int index, bool allowNil) {
    Box* box = ToBox(L, index);
    if (box && box->kind == BoxKind::Object && box->cls->tag() == TypeTag<T>())
        if (Object* object = static_cast<ObjectBox*>(box)->ref.get())
            return static_cast<T*>(object);
    return CheckObjectSlow<T>(L, index, allowNil);
}

template <ObjectClass T>
bool IsObject(lua_State* L, int index, bool allowDead) {
    Box* box = ToBox(L, index);
    if (!box || box->kind != BoxKind::Object) return false;
    Object* object = static_cast<ObjectBox*>(box)->ref.get();
    if (!object) return allowDead && box->cls->IsA(TypeTag<T>());
    return box->cls->IsA(TypeTag<T>()) || dynamic_cast<T*>(object) != nullptr;
}

template <ObjectClass T>
void PushObject(lua_State* L, T* object, std::unique_ptr<Object> owned = nullptr) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    VmState::From(L).PushObject(L, *object, typeid(T), std::move(owned));
}

const ClassInfo& RequireClass(lua_State* L, const void* tag, const std::type_info& type);

// A value box: the header, then T at its own alignment in the same userdata.
template <class T, class... A>
void PushValue(lua_State* L, A&&... args) {
    const ClassInfo& cls = RequireClass(L, TypeTag<T>(), typeid(T));
    void* memory = lua_newuserdata(L, sizeof(ValueBox) + alignof(T) - 1 + sizeof(T));
    auto address = reinterpret_cast<std::uintptr_t>(static_cast<char*>(memory) + sizeof(ValueBox));
    address = (address + alignof(T) - 1) / alignof(T) * alignof(T);
    T* value = new (reinterpret_cast<void*>(address)) T(std::forward<A>(args)...);
    void (*destroy)(void*) = nullptr;
    if constexpr (!std::is_trivially_destructible_v<T>)
        destroy = [](void* p) { static_cast<T*>(p)->~T(); };
    new (memory) ValueBox(&cls, value, destroy);
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.TableRef(Slot::Metatable));
    lua_setmetatable(L, -2);
}

template <class T>
T* ToValue(lua_State* L, int index) {
    Box* box = ToBox(L, index);
    if (!box || box->kind != BoxKind::Value || box->cls->tag() != TypeTag<T>()) return nullptr;
    return static_cast<T*>(static_cast<ValueBox*>(box)->value);
}

}  // namespace detail

// Registered classes that are not engine objects are copied into Lua. Check
// gives a reference into the userdata (a script sees changes made through it).
template <class T>
struct Stack {
    static_assert(std::is_class_v<T>, "no Lua conversion for this type");
    static_assert(std::is_copy_constructible_v<T>,
                  "classes that are not engine objects travel by copy");

    static void Push(lua_State* L, const T& value) { detail::PushValue<T>(L, value); }
    static void Push(lua_State* L, T&& value) { detail::PushValue<T>(L, std::move(value)); }
    static bool Is(lua_State* L, int index) { return detail::ToValue<T>(L, index) != nullptr; }
    static T& Check(lua_State* L, int index) {
        T* value = detail::ToValue<T>(L, index);
        if (!value) detail::ThrowWrongType(L, index, Name(L));
        return *value;
    }
    static std::string Name(lua_State* L) { return detail::ClassName<T>(L); }
};

// Engine objects are handles: the same userdata for the same object while it
// lives; destroyed objects are errors when used.
template <ObjectClass T>
struct Stack<T> {
    static void Push(lua_State* L, const T& object) {
        detail::PushObject(L, const_cast<T*>(&object));
    }
    static bool Is(lua_State* L, int index) { return detail::IsObject<T>(L, index, false); }
    static T& Check(lua_State* L, int index) { return *detail::CheckObject<T>(L, index, false); }
    static std::string Name(lua_State* L) { return detail::ClassName<T>(L); }
};

template <ObjectClass T>
struct Stack<T*> {
    static void Push(lua_State* L, T* object) { detail::PushObject(L, object); }
    static bool Is(lua_State* L, int index) {
        return lua_isnoneornil(L, index) || detail::IsObject<T>(L, index, false);
    }
    static T* Check(lua_State* L, int index) { return detail::CheckObject<T>(L, index, true); }
    static std::string Name(lua_State* L) { return detail::ClassName<T>(L) + " or nil"; }
};

// A Ref parameter also accepts a destroyed object (it arrives empty).
template <ObjectClass T>
struct Stack<Ref<T>> {
    static void Push(lua_State* L, const Ref<T>& ref) { detail::PushObject(L, ref.get()); }
    static bool Is(lua_State* L, int index) {
        return lua_isnoneornil(L, index) || detail::IsObject<T>(L, index, true);
    }
    static Ref<T> Check(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return {};
        detail::Box* box = detail::ToBox(L, index);
        if (box && box->kind == detail::BoxKind::Object &&
            !static_cast<detail::ObjectBox*>(box)->ref.get() && box->cls->IsA(detail::TypeTag<T>()))
            return {};
        return Ref<T>(detail::CheckObject<T>(L, index, true));
    }
    static std::string Name(lua_State* L) { return detail::ClassName<T>(L) + " or nil"; }
};

// An object handed over to Lua: deleted when its userdata is collected.
template <ObjectClass T>
struct Stack<std::unique_ptr<T>> {
    static void Push(lua_State* L, std::unique_ptr<T> object) {
        T* raw = object.get();
        detail::PushObject(L, raw, std::unique_ptr<Object>(std::move(object)));
    }
};

// A class table passed where a native type is expected
// (`AddComponent(obj, UIButton)`).
class Type {
  public:
    explicit Type(const detail::ClassInfo& info) : info_(&info) {}

    std::string_view name() const { return info_->name(); }
    std::type_index type() const { return info_->type(); }
    template <class T>
    bool Is() const {
        return info_->IsA(detail::TypeTag<T>());
    }
    const detail::ClassInfo& info() const { return *info_; }
    friend bool operator==(const Type& a, const Type& b) { return a.info_ == b.info_; }

  private:
    const detail::ClassInfo* info_;
};

namespace detail {
const ClassInfo* ToClass(lua_State* L, int index);
}

template <>
struct Stack<Type> {
    static void Push(lua_State* L, const Type& type) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, type.info().TableRef(detail::Slot::ClassTable));
    }
    static bool Is(lua_State* L, int index) { return detail::ToClass(L, index) != nullptr; }
    static Type Check(lua_State* L, int index) {
        const detail::ClassInfo* info = detail::ToClass(L, index);
        if (!info) detail::ThrowWrongType(L, index, Name(L));
        return Type(*info);
    }
    static std::string Name(lua_State*) { return "class"; }
};

namespace detail {

// How an array keeps its elements: as they are, except pointers to engine
// objects, held as Ref so an element whose object died reads as nil.
template <class T>
struct ArrayItem {
    using type = T;
    static T Store(T item) { return item; }
    static T Load(const T& item) { return item; }
};
template <class U>
requires ObjectClass<std::remove_const_t<U>>
struct ArrayItem<U*> {
    using type = Ref<std::remove_const_t<U>>;
    static type Store(U* item) { return type(const_cast<std::remove_const_t<U>*>(item)); }
    static U* Load(const type& item) { return item.get(); }
};

template <class T>
class NativeArray final : public ArrayBase {
    using Items = ArrayItem<T>;

  public:
    explicit NativeArray(const std::vector<T>& items) {
        items_.reserve(items.size());
        for (const T& item : items) items_.push_back(Items::Store(item));
    }
    explicit NativeArray(std::vector<T>&& items) {
        if constexpr (std::is_same_v<typename Items::type, T>) {
            items_ = std::move(items);
        } else {
            items_.reserve(items.size());
            for (T item : items) items_.push_back(Items::Store(item));
        }
    }

    std::size_t Length() const override { return items_.size(); }
    void PushAt(lua_State* L, std::size_t index) const override { PushArg(L, items_[index]); }
    void SetAt(lua_State* L, std::size_t index, int from) override {
        items_[index] = Items::Store(StackOf<T>::Check(L, from));
    }
    const void* elementTag() const override { return TypeTag<T>(); }
    // A copy; pointers of destroyed objects come back null.
    std::vector<T> items() const {
        if constexpr (std::is_same_v<typename Items::type, T>) {
            return items_;
        } else {
            std::vector<T> out;
            out.reserve(items_.size());
            for (const auto& item : items_) out.push_back(Items::Load(item));
            return out;
        }
    }

  private:
    std::vector<typename Items::type> items_;
};

void PushArray(lua_State* L, std::unique_ptr<ArrayBase> array);

}  // namespace detail

// Other vectors go to Lua as opaque native arrays (`a.Length`, `a[0]`); a
// parameter accepts such an array or a Lua sequence.
template <class T>
requires(!detail::kIsByte<T> && !std::is_same_v<T, std::string> &&
         !std::is_same_v<T, bool>) struct Stack<std::vector<T>> {
    static void Push(lua_State* L, const std::vector<T>& items) {
        detail::PushArray(L, std::make_unique<detail::NativeArray<T>>(items));
    }
    static void Push(lua_State* L, std::vector<T>&& items) {
        detail::PushArray(L, std::make_unique<detail::NativeArray<T>>(std::move(items)));
    }
    static bool Is(lua_State* L, int index) { return lua_istable(L, index) || ToArray(L, index); }
    static std::vector<T> Check(lua_State* L, int index) {
        index = detail::AbsIndex(L, index);
        if (const auto* array = ToArray(L, index)) return array->items();
        if (!lua_istable(L, index)) detail::ThrowWrongType(L, index, Name(L));
        std::vector<T> out;
        int top = lua_gettop(L);
        int length = static_cast<int>(lua_objlen(L, index));
        for (int i = 1; i <= length; ++i) {
            lua_rawgeti(L, index, i);
            out.push_back(detail::CheckElement<T>(L, top, index, std::to_string(i)));
            lua_settop(L, top);
        }
        return out;
    }
    static std::string Name(lua_State* L) { return "array of " + detail::StackOf<T>::Name(L); }

  private:
    static const detail::NativeArray<T>* ToArray(lua_State* L, int index) {
        detail::Box* box = detail::ToBox(L, index);
        if (!box || box->kind != detail::BoxKind::Array) return nullptr;
        auto* array = static_cast<detail::ArrayBox*>(box)->array.get();
        if (array->elementTag() != detail::TypeTag<T>()) return nullptr;
        return static_cast<const detail::NativeArray<T>*>(array);
    }
};

}  // namespace engine::lua
