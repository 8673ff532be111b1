#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace client {

// A single component that the rest of the client reaches through the
// class-wide instance, valid from its creation until its destruction.
template <class T>
class Manager : public engine::Behaviour {
  public:
    static inline engine::Ref<T> instance;

  protected:
    void OnCreate() override { instance = static_cast<T*>(this); }
    void OnDestroy() override {
        if (instance.get() == this) instance.reset();
    }
};

}  // namespace client
