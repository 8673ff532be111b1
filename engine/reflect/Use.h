#pragma once

namespace engine::reflect {

// Who sees a described member: documents (templates, scenes, Instantiate),
// scripts, or both.
enum class Use : unsigned { Saved = 1, Scripted = 2, Both = 3 };

constexpr bool Has(Use set, Use part) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(part)) != 0;
}

// Whether a nested enumeration is also a global table of its own name.
enum class Scope { Nested, AlsoGlobal };

}  // namespace engine::reflect
