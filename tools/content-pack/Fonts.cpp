/*
 * Copies each font named in the project's list into the package under its new name and stops at
 * the first malformed line, missing font or failed copy.
 */
#include "tools/content-pack/Fonts.h"

#include <fstream>
#include <sstream>

namespace content_pack {

namespace fs = std::filesystem;

bool CopyFonts(const fs::path& source, const fs::path& assets, std::string& error) {
    const fs::path list = source / "fonts.txt";
    std::ifstream in(list);
    if (!in) return true;  // a project without fonts of its own
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The rest of the line after a # is cut off wherever it stands, so a path cannot contain
        // one.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string name, path, extra;
        if (!(words >> name)) continue;
        // Exactly two words are allowed, so a path with a space is refused. A slash in the name
        // would place the font outside Fonts/ itself.
        if (!(words >> path) || (words >> extra) || name.find('/') != std::string::npos) {
            error = list.string() + ":" + std::to_string(number) + ": \"NAME PATH\" expected";
            return false;
        }
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            error = "font file " + path + " is missing (" + list.string() + ":" +
                    std::to_string(number) + "; scripts/setup.sh installs it)";
            return false;
        }
        fs::create_directories(assets / "Fonts", ec);
        fs::copy_file(path, assets / "Fonts" / name, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy font " + path + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace content_pack
