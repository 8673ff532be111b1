#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>

#include "engine/serialize/FieldType.h"

// Internal to the document code: field values as JSON.
namespace engine::serialize_detail {

// A value that does not fit its field; the document code adds where it was.
struct ValueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Objects of the document being read, by document-local id.
class IdLookup {
  public:
    virtual ~IdLookup() = default;
    virtual Object* Find(std::int64_t id) const = 0;
};

// Ids of the objects of the document being written.
class IdNaming {
  public:
    virtual ~IdNaming() = default;
    virtual std::optional<std::int64_t> IdOf(const Object& object) const = 0;
};

// Throws ValueError.
void ReadValue(const FieldType& type, const nlohmann::ordered_json& j, void* value,
               const IdLookup& ids);
nlohmann::ordered_json WriteValue(const FieldType& type, const void* value, const IdNaming& ids);

// A JSON value's kind in words, for messages.
const char* KindOf(const nlohmann::ordered_json& j);

}  // namespace engine::serialize_detail
