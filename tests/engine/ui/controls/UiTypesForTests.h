#pragma once

#include "app/Modules.h"

namespace engine::test {

// The rectangles and graphics as well as the controls, so templates copy whole.
inline void RegisterTypesForCopies() {
    app::InstallHostModules();
}

}  // namespace engine::test
