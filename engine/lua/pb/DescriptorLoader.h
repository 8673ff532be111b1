#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/lua/pb/Schema.h"

namespace engine::pb {

// Reads a serialized FileDescriptorSet (protoc --include_imports -o) into the
// schema. All or nothing: on failure the schema is unchanged and the reason
// is returned.
std::optional<std::string> loadDescriptorSet(std::string_view bytes, Schema& schema);

}  // namespace engine::pb
