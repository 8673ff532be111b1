#include "client/base/StubTrace.h"

#include "engine/core/Time.h"

namespace client {

void StubTrace::Enable() {
    _enabled = true;
}

void StubTrace::Disable() {
    _enabled = false;
    _entries.clear();
}

void StubTrace::Record(std::string_view operation) {
    if (!_enabled) return;
    _entries.push_back(std::to_string(engine::Time::frameCount()) + " " + std::string(operation));
}

std::vector<std::string> StubTrace::entries() {
    return _entries;
}

}  // namespace client
