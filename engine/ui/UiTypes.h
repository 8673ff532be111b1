#pragma once

namespace engine {

// Registers the UI rectangle, canvas, camera, graphics, layout and effect
// types, the skeleton graphic (and their enums and asset kinds) with the
// TypeRegistry, so templates can author them by name. Safe to call again.
void RegisterUiTypes();

}  // namespace engine
