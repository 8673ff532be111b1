#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/Use.h"

namespace engine::lua {
class LuaState;
}

namespace engine::reflect {

class Replay;

// One described class (or top-level enumeration): what a machine replays to
// see it. The document side is registered when the description is made.
class Description {
  public:
    Description(std::string name, std::type_index type, Use use)
        : name_(std::move(name)), type_(type), use_(use) {}
    virtual ~Description() = default;
    Description(const Description&) = delete;
    Description& operator=(const Description&) = delete;

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    Use use() const { return use_; }
    const std::string& module() const { return module_; }
    // Described types that must be bound before this one: bases, nested records.
    const std::vector<std::type_index>& needs() const { return needs_; }

    void Need(std::type_index type) { needs_.push_back(type); }
    void SetModule(std::string module) { module_ = std::move(module); }

    virtual void BindTo(lua::LuaState& vm) const = 0;

  private:
    std::string name_;
    std::type_index type_;
    Use use_;
    std::string module_;
    std::vector<std::type_index> needs_;
};

// Every description, in the order made. Class-wide, as the type registry:
// describing a type again replaces its description in place.
class Descriptions {
  public:
    static Description& Add(std::unique_ptr<Description> description);
    static const Description* Find(std::type_index type);
    static const std::vector<std::unique_ptr<Description>>& All();

    // The module whose descriptions are being made (empty outside one).
    static void SetCurrentModule(std::string_view module);
};

// Binds descriptions into one machine, each once, what they need first.
class Replay {
  public:
    explicit Replay(lua::LuaState& vm) : vm_(vm) {}

    void Bind(const Description& description);
    void Bind(std::type_index type);

  private:
    lua::LuaState& vm_;
    std::vector<const Description*> bound_;
    std::vector<const Description*> binding_;
};

}  // namespace engine::reflect
