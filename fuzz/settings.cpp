// Arbitrary bytes parsed as a key=value settings file; every entry must read
// back as stored, and the written form must parse to the same map when no
// key holds the separator (or starts with a byte-order mark, which a reader drops).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "client/base/ConfigHandler.h"
#include "client/base/Debugger.h"
#include "engine/platform/Console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    [[maybe_unused]] static const bool quiet =
        (engine::Console::SetEcho(false), client::Debugger::debugLevel = 3, true);
    client::ConfigHandler config;
    config.OpenFromMemory(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string written;
    bool separatorInKey = false;
    for (const auto& [key, value] : config.entries()) {
        if (config.ReadValue(key, "\x01") != value) std::abort();
        separatorInKey = separatorInKey || key.find('=') != std::string::npos;
        written += key + "=" + value + "\r\n";
    }
    client::ConfigHandler again;
    again.OpenFromMemory(written);
    const bool leadingMark = written.starts_with("\xEF\xBB\xBF");
    if (!separatorInKey && !leadingMark && again.entries() != config.entries()) std::abort();
    return 0;
}
