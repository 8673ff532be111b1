/*
 * Reads a font file from the package directory in one go, parses it and makes it the face of texts
 * without their own. A missing or unreadable file returns false and leaves the current default
 * face in place.
 */
#include "app/DefaultFont.h"

#include <filesystem>
#include <fstream>

#include "engine/platform/Console.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/TrueTypeFont.h"

namespace app {

bool UsePackageFont(const std::string& packageDir) {
    const std::string path = packageDir + "/assets/Fonts/DefaultFont.ttc";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    // One read of the known size: the CJK face is megabytes, and start-up waits for it.
    std::vector<std::uint8_t> bytes(size);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
    // After a short or failed read, only the bytes that arrived are kept, so the parser doesn't
    // see the zeros behind them.
    bytes.resize(std::size_t(in.gcount()));
    auto face = engine::TrueTypeFont::FromBytes(std::move(bytes), "DefaultFont");
    if (!face) {
        engine::Console::Error("game-client: " + path + " is no font the text layout can read");
        return false;
    }
    engine::Text::SetDefaultFont(std::move(face));
    return true;
}

}  // namespace app
