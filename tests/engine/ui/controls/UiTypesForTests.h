#pragma once

#include "engine/ui/UiTypes.h"
#include "engine/ui/controls/ControlTypes.h"

namespace engine::test {

// The rectangles and graphics as well as the controls, so templates copy whole.
inline void RegisterTypesForCopies() {
    RegisterUiTypes();
    RegisterControlTypes();
}

}  // namespace engine::test
