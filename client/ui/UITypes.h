#pragma once

namespace client {

// The module components of this folder that content templates may carry
// ("UIMod", "UISystem", "UIModRed"), with their enumerations.
void RegisterUITypes();

}  // namespace client
