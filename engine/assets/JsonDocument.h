#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// A parsed JSON payload kept with its source text, for the asset kinds whose
// contents later layers interpret (templates, timelines, animation clips).
class JsonDocument {
  public:
    // An object or array; none with the reason otherwise.
    static std::optional<JsonDocument> Parse(std::span<const std::uint8_t> bytes,
                                             std::string& error);

    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    const nlohmann::json& root() const { return *root_; }
    std::string_view text() const { return text_; }

  private:
    JsonDocument(std::unique_ptr<nlohmann::json> root, std::string text);
    std::unique_ptr<nlohmann::json> root_;
    std::string text_;
};

}  // namespace engine
