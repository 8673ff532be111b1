#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/lua/detail/Record.h"

namespace engine::lua::detail {

// Handles to engine objects, or copies of native values.
enum class ClassKind { Object, Value };

// Which of a class's tables a member goes into.
enum class Slot { Methods, Getters, Setters, ClassTable, StaticGetters, StaticSetters, Metatable };

// A registered class in one machine. Its Lua tables sit in the registry; this
// keeps their references, the class lineage and the records of its members.
class ClassInfo {
  public:
    ClassInfo(std::string name, std::type_index type, const void* tag, ClassKind kind)
        : name_(std::move(name)), type_(type), tag_(tag), kind_(kind), lineage_{tag} {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const void* tag() const { return tag_; }
    ClassKind kind() const { return kind_; }
    const ClassInfo* base() const { return base_; }

    bool IsA(const void* tag) const {
        for (const void* t : lineage_)
            if (t == tag) return true;
        return false;
    }

    int TableRef(Slot slot) const { return refs_[static_cast<int>(slot)]; }

  private:
    friend class VmState;

    std::string name_;
    std::type_index type_;
    const void* tag_;
    ClassKind kind_;
    const ClassInfo* base_ = nullptr;
    std::vector<const void*> lineage_;  // own tag first, then the bases'
    int refs_[7] = {};
    int links_ = 0;  // table with the base class table, read by the class index function
    std::vector<std::unique_ptr<Record>> records_;
    std::map<std::pair<Slot, std::string>, Record*, std::less<>> callables_;
};

}  // namespace engine::lua::detail
