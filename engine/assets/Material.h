#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

// A shader by name plus its parameters by name. Rendering is headless, so a
// material is a record that code and effects write and tests read back.
class Material : public Object {
  public:
    explicit Material(std::string shaderName, std::string name = {});
    std::string_view TypeName() const override { return "Material"; }

    // A new material with the same shader and parameters.
    static std::unique_ptr<Material> CopyOf(const Material& other);

    const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    void SetInt(const std::string& property, int value) { SetFloat(property, float(value)); }
    void SetColor(const std::string& property, const Color& value) { colors_[property] = value; }
    void SetVector(const std::string& property, const Vector4& value) {
        vectors_[property] = value;
    }
    void SetTexture(const std::string& property, Texture* value) { textures_[property] = value; }
    void SetMatrix(const std::string& property, const Matrix4x4& value) {
        matrices_[property] = value;
    }

    // Unset parameters read as zero (a null texture, the identity matrix).
    float GetFloat(const std::string& property) const;
    int GetInt(const std::string& property) const { return int(GetFloat(property)); }
    Color GetColor(const std::string& property) const;
    Vector4 GetVector(const std::string& property) const;
    Texture* GetTexture(const std::string& property) const;
    Matrix4x4 GetMatrix(const std::string& property) const;
    bool HasProperty(const std::string& property) const;

    // Every parameter set, for a renderer binding them by name.
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, Vector4>& vectors() const { return vectors_; }
    const std::map<std::string, Ref<Texture>>& textures() const { return textures_; }
    const std::map<std::string, Matrix4x4>& matrices() const { return matrices_; }

    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }

  private:
    std::string shaderName_;
    int renderQueue_ = 3000;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, Ref<Texture>> textures_;
    std::map<std::string, Matrix4x4> matrices_;
};

}  // namespace engine
