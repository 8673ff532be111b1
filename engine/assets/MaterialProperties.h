#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

// Named shader parameters: numbers, vectors (colours are vectors r, g, b, a)
// and texture names. In a payload: {"_Cutoff": 0.5, "_Color": [1, 0, 0, 1],
// "_MainTex": "icons"}.
class MaterialProperties {
  public:
    using Value = std::variant<float, Vector4, std::string>;

    bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

    // Reading a property of another type gives the fallback.
    float GetFloat(std::string_view name, float fallback = 0) const;
    Vector4 GetVector(std::string_view name, Vector4 fallback = {}) const;
    Color GetColor(std::string_view name, Color fallback = {}) const;
    std::string GetTexture(std::string_view name) const;

    void SetFloat(std::string name, float value) { values_[std::move(name)] = value; }
    void SetVector(std::string name, Vector4 value) { values_[std::move(name)] = value; }
    void SetColor(std::string name, Color c) { SetVector(std::move(name), {c.r, c.g, c.b, c.a}); }
    void SetTexture(std::string name, std::string texture) {
        values_[std::move(name)] = std::move(texture);
    }

  private:
    template <class T>
    const T* Find(std::string_view name) const;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
