#include "app/DefaultFont.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/Console.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/TrueTypeFont.h"

namespace app {

bool UsePackageFont(const std::string& packageDir) {
    const std::string path = packageDir + "/assets/Fonts/DefaultFont.ttc";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto face = engine::TrueTypeFont::FromBytes(std::move(bytes), "DefaultFont");
    if (!face) {
        engine::Console::Error("game-client: " + path + " is no font the text layout can read");
        return false;
    }
    engine::Text::SetDefaultFont(std::move(face));
    return true;
}

}  // namespace app
