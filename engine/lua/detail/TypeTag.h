#pragma once

#include <string>
#include <typeinfo>

namespace engine::lua::detail {

// One distinct address per C++ type: cheap identity for class checks.
template <class T>
struct TypeTagHolder {
    static constexpr char id = 0;
};

template <class T>
constexpr const void* TypeTag() {
    return &TypeTagHolder<T>::id;
}

// Readable C++ name, for messages about types nobody registered.
std::string CxxName(const std::type_info& type);

}  // namespace engine::lua::detail
