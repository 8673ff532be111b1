// Arbitrary bytes parsed as a device profile: either a profile or an error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/DeviceProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = engine::DeviceProfile::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (result.profile.has_value() == !result.error.empty()) std::abort();
    return 0;
}
