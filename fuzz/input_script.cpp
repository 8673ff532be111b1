// Arbitrary bytes parsed as an input script: either a script or a one-line error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result =
        engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (result.script.has_value() == !result.error.empty()) std::abort();
    if (result.script) (void)result.script->TakesScreenshots();
    return 0;
}
