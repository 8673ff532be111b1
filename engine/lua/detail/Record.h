#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/lua/detail/VmLife.h"

namespace engine::lua::detail {

// What a bound callable stands for; decides how its errors read.
enum class MemberKind { Function, Method, Getter, Setter, StaticGetter, StaticSetter, Meta };

// A native callable exposed to Lua. A C closure carries a pointer to it as its
// upvalue, so records live as long as the machine (owned by its class info).
class Record {
  public:
    Record(std::string owner, std::string member, MemberKind kind)
        : owner_(std::move(owner)), member_(std::move(member)), kind_(kind) {}
    virtual ~Record() = default;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    const std::string& owner() const { return owner_; }
    const std::string& member() const { return member_; }
    MemberKind kind() const { return kind_; }
    std::string QualifiedName() const { return owner_.empty() ? member_ : owner_ + "." + member_; }
    // Whether stack slot 1 is the object (a method, getter or setter).
    bool HasSelf() const {
        return kind_ == MemberKind::Method || kind_ == MemberKind::Getter ||
               kind_ == MemberKind::Setter;
    }

    // Overload support: whether the arguments on the stack fit this callable,
    // exactly (same count) or loosely (missing trailing arguments accepted).
    virtual bool Matches(lua_State* L, bool exact) const = 0;
    virtual std::string Signature(lua_State* L) const = 0;
    virtual int Call(lua_State* L) = 0;

    // The machine the record serves; set when it is handed to Lua.
    VmLife* life() const { return life_; }
    void SetLife(VmLife* life) { life_ = life; }

  private:
    VmLife* life_ = nullptr;
    std::string owner_;
    std::string member_;
    MemberKind kind_;
};

// Several callables under one name, chosen by argument count and Lua types.
class OverloadSet final : public Record {
  public:
    using Record::Record;

    void Add(Record* candidate) { candidates_.push_back(candidate); }
    bool Matches(lua_State* L, bool exact) const override;
    std::string Signature(lua_State* L) const override;
    int Call(lua_State* L) override;

  private:
    std::vector<Record*> candidates_;
};

// Pushes the message for the exception being handled (call inside a catch
// block). A Lua error unwinding through native frames is a foreign exception:
// it is rethrown untouched.
void PushCurrentException(lua_State* L, const Record& record);

// C entry points of callables: upvalue 1 is the record (a light userdata), or
// for callables made at run time the box that owns it.
int DispatchRecord(lua_State* L);
int DispatchOwnedRecord(lua_State* L);

}  // namespace engine::lua::detail
