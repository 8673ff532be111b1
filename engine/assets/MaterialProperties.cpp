/*
 * Typed reads of the name-to-variant map: each getter asks Find for a pointer to the type it wants
 * and falls back on null, so a missing name and a value of another type look the same.
 */
#include "engine/assets/MaterialProperties.h"

namespace engine {

template <class T>
const T* MaterialProperties::Find(std::string_view name) const {
    // The map compares with std::less<>, so a string_view is looked up without building a
    // std::string.
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

float MaterialProperties::GetFloat(std::string_view name, float fallback) const {
    const float* v = Find<float>(name);
    return v ? *v : fallback;
}

Vector4 MaterialProperties::GetVector(std::string_view name, Vector4 fallback) const {
    const Vector4* v = Find<Vector4>(name);
    return v ? *v : fallback;
}

Color MaterialProperties::GetColor(std::string_view name, Color fallback) const {
    const Vector4* v = Find<Vector4>(name);
    return v ? Color(v->x, v->y, v->z, v->w) : fallback;
}

std::string MaterialProperties::GetTexture(std::string_view name) const {
    const std::string* v = Find<std::string>(name);
    return v ? *v : std::string();
}

}  // namespace engine
