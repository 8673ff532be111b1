#include "client/base/StubTrace.h"

#include "engine/core/Time.h"

namespace client {

void StubTrace::Enable() {
    enabled_ = true;
}

void StubTrace::Disable() {
    enabled_ = false;
    entries_.clear();
}

void StubTrace::Record(std::string_view operation) {
    if (!enabled_) return;
    entries_.push_back(std::to_string(engine::Time::frameCount()) + " " + std::string(operation));
}

std::vector<std::string> StubTrace::entries() {
    return entries_;
}

}  // namespace client
