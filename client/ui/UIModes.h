#pragma once

namespace client {

// How the manager caches a module once it is closed.
enum class UIState : int { NORMAL = 0, DONTDESTROY = 1, DESTROYONCLOSE = 2 };

// How a module takes part in the open stack.
enum class AutoManageLevel : int { AUTO = 0, HALF = 1, FREE = 2 };

// How a module answers the device's back key.
enum class BackOpt : int { NORMAL = 0, Block = 1, Ignore = 2 };

}  // namespace client
