#pragma once

#include <filesystem>
#include <string>

namespace content_pack {

// fonts.txt in the project names font files installed on the build machine,
// one "NAME PATH" a line (# comments): each is copied to assets/Fonts/NAME of
// the package, so fonts come from their system packages and are never part
// of the source tree. A missing file fails the build with its path.
bool CopyFonts(const std::filesystem::path& source, const std::filesystem::path& assets,
               std::string& error);

}  // namespace content_pack
