/*
 * Exercises the type registry behind pb: loading descriptor sets, clearing types, and reading them
 * back through the reflection calls. Types gather in a registry that belongs to one Lua state, so
 * the chunks depend on what the prelude loaded and on the order of their own clear and load calls.
 * Malformed input to pb.load is expected to come back as false plus a message, unlike pb.encode,
 * which raises. Links between types are checked by whether an enum value decodes as a name or as a
 * bare number.
 */
#include <gtest/gtest.h>

#include "PbLua.h"

namespace engine::pb::test {

// Bad input must be reported through the return values and must not disturb types that are already
// there. Among the samples, \10\5abc promises five bytes but supplies three, and \10\2\8\1 holds a
// file whose field 1 is a varint where a string belongs. The loop over every prefix accepts both
// outcomes, because a cut between two files leaves a shorter set that is still valid.
TEST(PbLoad, RejectsGarbageAndTruncatedDescriptorsAndKeepsTypes) {
    PbLua lua;
    // In nestedSet, size is the byte count of everything inside the level being written. The
    // innermost message takes 3 bytes, its wrapper adds 3 for the name, 1 for the tag and 1 for
    // the length, so the next level out sees 8. Lengths must be known before their contents, hence
    // the walk from the inside outwards. Fifty levels give a name of 51 parts, while 200000 must
    // end in an error instead of exhausting the native stack.
    EXPECT_EQ(lua.run(R"lua(
        local set = readfile("types.pb")
        local garbage = {"hello world", "\255\255\255", "\10\5abc", "\10\2\8\1", set:sub(1, #set - 1),
                         set:sub(1, math.floor(#set / 2))}
        for _, g in ipairs(garbage) do
          local ok, err = pb.load(g)
          assert(ok == false and type(err) == "string" and #err > 0, hex(g:sub(1, 8)))
        end
        for cut = 0, #set do
          local ok, err = pb.load(set:sub(1, cut))
          assert(ok == true or (ok == false and type(err) == "string"))
        end
        -- failed loads leave what was loaded before
        assert(pb.type("pbtest.Scalars") == ".pbtest.Scalars")
        assert(pb.load(""), "an empty set is valid")
        -- message A { message A { ... } } nested `levels` deep, built inside out
        local function varint(n)
          local out = ""
          while n >= 128 do out = out .. string.char(n % 128 + 128); n = math.floor(n / 128) end
          return out .. string.char(n)
        end
        local function nestedSet(levels)
          local parts, size = {}, 3
          for i = levels, 1, -1 do
            parts[i] = "\10\1A\26" .. varint(size)
            size = size + #parts[i]
          end
          parts[#parts + 1] = "\10\1A"
          local file = "\34" .. varint(size) .. table.concat(parts)
          return "\10" .. varint(#file) .. file
        end
        assert(pb.load(nestedSet(50)) and pb.type("A" .. string.rep(".A", 50)))
        local ok, err = pb.load(nestedSet(200000))
        assert(ok == false and err:find("nested too deeply", 1, true), tostring(err))
    )lua"),
              "");
}

// Starts by clearing what the prelude loaded, so that the two halves of the fixtures can arrive
// separately. The bytes 60 00 are field 12, the required id, with 0. The bytes 98 01 form the tag
// 152, which is 19 * 8, so field 19 holds the 1 that follows. That value reads as 1 while the enum
// is unknown and as RED once it is loaded. In pbtest.Scalars the tag 80 01 is 128, field 16.
TEST(PbLoad, TypesAccumulateAndLinkAcrossLoads) {
    PbLua lua;
    EXPECT_EQ(lua.run(R"lua(
        pb.clear()
        assert(pb.type("pbtest.Scalars") == nil)
        assert(pb.load(readfile("proto2_only.pb")))
        -- pbtest.Color comes from the other file: numbers until it is loaded
        assert(pb.decode("pbtest2.Defaults", unhex("6000 9801 01")).color == 1)
        assert(pb.load(readfile("proto3_only.pb")))
        assert(pb.decode("pbtest2.Defaults", unhex("6000 9801 01")).color == "RED")
        -- removing one type unlinks it again
        pb.clear(".pbtest.Color")
        assert(pb.type("pbtest.Color") == nil)
        assert(pb.decode("pbtest.Scalars", unhex("800101")).color == 1)
        expect_error("unknown value 'RED'", pb.encode, "pbtest.Scalars", {color = "RED"})
    )lua"),
              "");
}

// The reflection calls return several values, some of them nil, which pack collects by position.
// The helper contains walks the expected table with pairs, so a nil there just keeps later values
// in their places and compares nothing.
TEST(PbReflection, DescribesTypesFieldsAndEnums) {
    PbLua lua;
    // The default of i64 is a string because -9007199254740993 is -(2^53 + 1), which a double
    // cannot hold. Among the rejected lookups, 2^32 + 1 and 1 - 2^32 both become 1 when cut to 32
    // bits, and 1 is a real enum value and a real field number, so a careless conversion would
    // find something.
    EXPECT_EQ(lua.run(R"lua(
        local function pack(...) return {n = select("#", ...), ...} end
        contains(pack(pb.type("pbtest.Tree.Leaf")), {".pbtest.Tree.Leaf", "Leaf", "message"})
        contains(pack(pb.type(".pbtest.Color")), {".pbtest.Color", "Color", "enum"})
        contains(pack(pb.type("pbtest.Maps.CountsEntry")), {".pbtest.Maps.CountsEntry", "CountsEntry", "map"})
        assert(pb.type("pbtest.Missing") == nil)

        local seen = {}
        for name, basename, kind in pb.types() do seen[name] = kind end
        assert(seen[".pbtest2.Defaults"] == "message" and seen[".pbtest.Tree.Leaf.Kind"] == "enum")
        assert(seen[".pbtest2.Defaults.Extra"] == "message")

        -- name, number, type, default, label, packed, oneof
        contains(pack(pb.field("pbtest2.Defaults", "i64")), {"i64", 2, "int64", "#-9007199254740993", "optional", false})
        contains(pack(pb.field("pbtest2.Defaults", "level")), {"level", 9, ".pbtest2.Level", "MID", "optional", false})
        contains(pack(pb.field("pbtest2.Defaults", 12)), {"id", 12, "int32", 0, "required", false})
        contains(pack(pb.field("pbtest2.Defaults", "packed")), {"packed", 13, "int32", nil, "repeated", true})
        contains(pack(pb.field("pbtest2.Defaults", "unpacked")), {"unpacked", 14, "int32", nil, "repeated", false})
        contains(pack(pb.field("pbtest.Repeated", "packed_db")), {"packed_db", 3, "double", nil, "repeated", true})
        contains(pack(pb.field("pbtest.Repeated", "unpacked_i32")), {label = nil, [6] = false})
        contains(pack(pb.field("pbtest.Choice", "text")), {"text", 2, "string", "", "optional", false, "kind"})
        assert(select(7, pb.field("pbtest.Choice", "maybe")) == nil, "proto3 optional is no named oneof")
        contains(pack(pb.field("pbtest.Maps", "items")), {"items", 3, ".pbtest.Maps.ItemsEntry", nil, "repeated"})
        assert(pb.field("pbtest.Maps", "nope") == nil and pb.field("pbtest.Nope", "x") == nil)

        local order = {}
        for name, number in pb.fields("pbtest.Tree") do order[#order + 1] = name .. "=" .. number end
        assert(table.concat(order, " ") == "name=1 children=2 leaf=3", table.concat(order, " "))

        assert(pb.enum("pbtest.Color", "INFRARED") == -3 and pb.enum(".pbtest.Color", -3) == "INFRARED")
        assert(pb.enum("pbtest.Color", "NOPE") == nil and pb.enum("pbtest.Color", 5) == nil)
        assert(pb.enum("pbtest.Nope", 1) == nil)
        -- numbers that only a truncation would match
        for _, n in ipairs({1.5, 2^32 + 1, 1 - 2^32, 2^63, 0/0}) do
          assert(pb.enum("pbtest.Color", n) == nil and pb.field("pbtest.Tree", n) == nil, n)
        end
        assert(pb.field("pbtest.Tree", -2^32 + 1) == nil and pb.field("pbtest.Tree", 1.0) == "name")
    )lua"),
              "");
}

// Clearing types in one state must leave the other untouched, which rules out a process-wide
// registry. Resetting package.loaded.pb makes require run the module's opener again, and clearing
// through the new table must show through the old pb global.
TEST(PbLoad, EveryStateHasItsOwnTypes) {
    PbLua a;
    PbLua b;
    EXPECT_EQ(a.run("pb.clear()"), "");
    EXPECT_EQ(a.run("assert(pb.type('pbtest.Scalars') == nil)"), "");
    EXPECT_EQ(b.run("assert(pb.type('pbtest.Scalars'))"), "");
    // a second require in the same state shares the types
    EXPECT_EQ(b.run("package.loaded.pb = nil; local again = require 'pb'; again.clear(); "
                    "assert(pb.type('pbtest.Scalars') == nil)"),
              "");
}

}  // namespace engine::pb::test
