#pragma once

#include <string>

namespace app {

// The package's default face (assets/Fonts/DefaultFont.ttc, copied there by
// content-pack) for every text without a font of its own; without the file
// texts keep the built-in face. Returns whether a face was installed.
bool UsePackageFont(const std::string& packageDir);

}  // namespace app
