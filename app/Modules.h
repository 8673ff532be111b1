#pragma once

#include <span>

#include "engine/reflect/Module.h"

namespace app {

// Every folder's module, in layer order: engine first, then the client.
std::span<const engine::reflect::Module> HostModules();

// Describes every class of the host's modules; machines opened afterwards
// (LuaManager's) see them, and BuildScenes registers their scenes.
void InstallHostModules();

}  // namespace app
