#pragma once

namespace client {

// The UI layers, bottom to top; stored as 32-bit integers.
enum class UILayer : int { FULL = 0, POP = 1, VIDEO = 2, TOP = 3 };

}  // namespace client
