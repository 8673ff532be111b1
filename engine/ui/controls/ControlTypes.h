#pragma once

namespace engine {

// Registers the event system, the controls, the scroll rectangle and the
// list view with the type registry, so templates can author them. Safe to
// call again.
void RegisterControlTypes();

}  // namespace engine
