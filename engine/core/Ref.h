#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

// Weak handle to an Object: reads as empty once the object is destroyed.
// Code and scripts keep Refs, never raw pointers, to objects they do not own.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? object->life() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    // Checked downcast; empty when the object is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    // Identity of the referenced slot, stable after the object died.
    const ObjectLife* slot() const { return life_.get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
