/*
 * Gives objects ids counted up from 1 and a shared life record, which the destructor clears so
 * that remaining holders read null.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object(std::string name)
    : name_(std::move(name)),
      instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)),
      life_(std::make_shared<ObjectLife>()) {
    life_->object = this;
}

Object::~Object() {
    life_->object = nullptr;
}

}  // namespace engine
