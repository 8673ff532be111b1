/*
 * Runs Lua chunks against pb.encode to pin down which Lua values it takes, which bytes they give
 * and how its errors read. Each test makes its own PbLua, whose run() returns an empty string on
 * success or the error with a traceback, so comparing with "" prints the Lua failure in the test
 * report. The checks themselves are Lua asserts inside the chunks, and the first one that fails
 * ends its chunk.
 */
#include <gtest/gtest.h>

#include "PbLua.h"

namespace engine::pb::test {

// A row holds a message type, a value and a fragment of the expected error. The loop wants three
// things of it: encoding fails, the message starts its context with pb.encode and the type as the
// caller wrote it, and the fragment occurs. The finds are plain searches, because brackets and
// parentheses in the fragments would otherwise act as Lua patterns.
TEST(PbEncode, WrongLuaValuesRaiseErrorsNamingTheField) {
    PbLua lua;
    // The numeric rows sit on the edges: 2^31, 2^63 and 2^64 are each one past the largest int32,
    // int64 and uint64, and doubles hold them exactly. NaN and -0.5 must be reported as not
    // integers, but infinity as out of range. Nested failures carry the whole path, such as
    // items[2].i32 or counts["a"]. The table that contains itself must end in a depth error, not
    // in endless recursion.
    EXPECT_EQ(lua.run(R"lua(
        local cases = {
          {"pbtest.Scalars", {i32 = "abc"}, "field 'i32': 'abc' is not a valid int32"},
          {"pbtest.Scalars", {i32 = 1.5}, "field 'i32': number 1.5"},
          {"pbtest.Scalars", {i32 = 2^31}, "field 'i32': number out of range for int32"},
          {"pbtest.Scalars", {u32 = -1}, "field 'u32': number out of range for uint32"},
          {"pbtest.Scalars", {u64 = "-1"}, "field 'u64': '-1' is not a valid uint64"},
          {"pbtest.Scalars", {i64 = "#9223372036854775808"}, "is not a valid int64"},
          {"pbtest.Scalars", {i64 = 2^63}, "number out of range for int64"},
          {"pbtest.Scalars", {u64 = 2^64}, "number out of range for uint64"},
          {"pbtest.Scalars", {sf32 = math.huge}, "field 'sf32': number out of range for sfixed32"},
          {"pbtest.Scalars", {u64 = 0/0}, "is not an integer (uint64)"},
          {"pbtest.Scalars", {u32 = -0.5}, "is not an integer (uint32)"},
          {"pbtest.Scalars", {b = 1}, "field 'b': boolean expected, got number"},
          {"pbtest.Scalars", {b = {}}, "field 'b': boolean expected, got table"},
          {"pbtest.Scalars", {i32 = false}, "field 'i32': int32 expected, got boolean"},
          {"pbtest.Scalars", {str = 12}, "field 'str': string expected, got number"},
          {"pbtest.Scalars", {db = "x"}, "field 'db': double expected, got string"},
          {"pbtest.Scalars", {color = "PURPLE"}, "field 'color': unknown value 'PURPLE' for enum pbtest.Color"},
          {"pbtest.Scalars", {color = true}, "enum name or number expected, got boolean"},
          {"pbtest.Repeated", {names = "a"}, "field 'names': table expected, got string"},
          {"pbtest.Repeated", {packed_i32 = {1, "x"}}, "field 'packed_i32[2]': 'x' is not a valid int32"},
          {"pbtest.Repeated", {items = {{}, {i32 = {}}}}, "field 'items[2].i32': int32 expected, got table"},
          {"pbtest.Repeated", {items = {7}}, "field 'items[1]': table expected, got number"},
          {"pbtest.Maps", {counts = {a = "x"}}, "field 'counts[\"a\"]': 'x' is not a valid int32"},
          {"pbtest.Maps", {counts = {[1] = 1}}, "field 'counts[1]': string expected, got number"},
          {"pbtest.Maps", {items = {[2] = {str = false}}}, "field 'items[2].str': string expected, got boolean"},
          {"pbtest.Tree", {children = {{leaf = {kind = "DULL"}}}}, "field 'children[1].leaf.kind': unknown value 'DULL'"},
          {"pbtest.Repeated", {names = {"a", nil, "c", "d"}}, "field 'names[2]': nil inside the array"},
          {"pbtest.Choice", {number = 1, text = "x"}, "oneof 'kind' has more than one member set ('number', 'text')"},
          {"pbtest.Choice", setmetatable({nested = {}, color = 0}, {}), "oneof 'kind' has more than one member set ('nested', 'color')"},
          {"pbtest.Everything", {choice = {number = 1, text = "x"}}, "field 'choice': oneof 'kind'"},
          {"pbtest2.Defaults", {}, "field 'id': missing required field"},
          {"pbtest2.Defaults", {id = 1, child = {}}, "field 'child.id': missing required field"},
        }
        for _, c in ipairs(cases) do
          local ok, err = pcall(pb.encode, c[1], c[2])
          assert(not ok, c[3] .. ": no error")
          assert(err:find("pb.encode(" .. c[1] .. "): ", 1, true), err)
          assert(err:find(c[3], 1, true), "'" .. err .. "' lacks '" .. c[3] .. "'")
        end
        expect_error("unknown message type 'pbtest.Nope'", pb.encode, "pbtest.Nope", {})
        expect_error("unknown message type", pb.decode, "pbtest.Color", "")
        expect_error("table expected", pb.encode, "pbtest.Scalars", "x")
        local loop = {}
        loop.children = {loop}
        expect_error("nested too deeply", pb.encode, "pbtest.Tree", loop)
    )lua"),
              "");
}

// Two spellings of a value count as the same when their encoded bytes match, so nothing here
// depends on how decoding presents a field.
TEST(PbEncode, AcceptsTheDocumentedValueForms) {
    PbLua lua;
    // 2^60 is a power of two, so the double equals the decimal string 1152921504606846976 exactly.
    // A plain field holding zero or an empty string writes nothing, hence equal bytes for color 0
    // and an empty table. For -0.0 the bytes are the tag 61 and eight little-endian bytes, the
    // last one, 80, holding the sign bit. In 08002800 the tags 08 and 28 are fields 1 and 5, each
    // followed by an explicit zero. NaN is recognised by being unequal to itself.
    EXPECT_EQ(lua.run(R"lua(
        local function same(type, a, b)
          local x, y = pb.encode(type, a), pb.encode(type, b)
          assert(x == y, hex(x) .. " ~= " .. hex(y))
        end
        same("pbtest.Scalars", {i32 = -7, u64 = 2^60, db = 2.5}, {i32 = "-7", u64 = "#1152921504606846976", db = "2.5"})
        same("pbtest.Scalars", {color = "RED"}, {color = 1})
        same("pbtest.Scalars", {color = 0}, {})
        same(".pbtest.Scalars", {str = ""}, {})
        -- doubles beyond float's range become infinities
        same("pbtest.Scalars", {fl = 1e300}, {fl = math.huge})
        same("pbtest.Scalars", {fl = -1e300}, {fl = -math.huge})
        -- -0.0 differs from zero in its bits, as protoc's runtimes see it
        assert(hex(pb.encode("pbtest.Scalars", {db = -0.0})) == "610000000000000080")
        local nan = pb.decode("pbtest.Scalars", pb.encode("pbtest.Scalars", {db = 0/0, fl = 0/0}))
        assert(nan.db ~= nan.db and nan.fl ~= nan.fl)
        -- only the array part of a repeated field counts, and keys of other kinds are ignored
        same("pbtest.Repeated", {names = {"a", "b", x = "c"}}, {names = {"a", "b"}})
        -- oneof members and proto3 optional write zero values, in field order
        assert(hex(pb.encode("pbtest.Choice", {maybe = 0, number = 0})) == "08002800")
        -- a type name with or without the leading dot
        assert(pb.decode(".pbtest.Scalars", pb.encode("pbtest.Scalars", {i32 = 3})).i32 == 3)
    )lua"),
              "");
}

// Encoding must see what a table itself holds. If __index were consulted, the fallback table would
// add u32 and str to the bytes, and the first item would answer 9 for each absent field.
TEST(PbEncode, ReadsFieldsRawlyWhateverTheTable) {
    PbLua lua;
    // After the round trip items[1].u32 reads 0, the default of a field that was not written.
    // Loading types.pb again replaces types already used for encoding, so whatever is kept per
    // type must still give the same bytes afterwards.
    EXPECT_EQ(lua.run(R"lua(
        -- an __index never supplies a field, and metatables do not change the bytes
        local plain = pb.encode("pbtest.Scalars", {i32 = 5})
        local fallback = setmetatable({i32 = 5}, {__index = {u32 = 7, str = "x"}})
        assert(pb.encode("pbtest.Scalars", fallback) == plain)
        local items = {setmetatable({i32 = 1}, {__index = function() return 9 end}), {i32 = 1}}
        local r = pb.decode("pbtest.Repeated", pb.encode("pbtest.Repeated", {items = items}))
        assert(r.items[1].u32 == 0 and r.items[2].i32 == 1)
        -- the same table encodes the same way every time, and after the types are reloaded
        for _ = 1, 3 do assert(pb.encode("pbtest.Scalars", {i32 = 5}) == plain) end
        assert(pb.load(readfile("types.pb")))
        assert(pb.encode("pbtest.Scalars", {i32 = 5}) == plain)
    )lua"),
              "");
}

// end and nil are reserved words, so Lua code reaches such fields as t["end"], while t.end does
// not even parse. Encoding and decoding must both cope with the names.
TEST(PbEncode, FieldsNamedLikeLuaKeywords) {
    PbLua lua;
    // Lua's escapes are decimal: "\10" is byte 0x0a, the tag of field 1 with a length, and "\18"
    // and "\34" are the same for fields 2 and 4. len() writes the length as a single byte, which
    // is a valid varint only below 128; the longest piece here, the file, has 53 bytes. A longer
    // descriptor would need a real varint. The result 08051006 is field 1 with 5, then field 2
    // with 6.
    EXPECT_EQ(lua.run(R"lua(
        -- a hand-written descriptor set: message oddtest.Odd with int32 fields end = 1, nil = 2
        local function len(s) return string.char(#s) .. s end
        local function field(name, number)
          return "\18" .. len("\10" .. len(name) .. "\24" .. string.char(number) .. "\32\1\40\5")
        end
        local message = "\10" .. len("Odd") .. field("end", 1) .. field("nil", 2)
        local file = "\10" .. len("odd.proto") .. "\18" .. len("oddtest") .. "\34" .. len(message)
        assert(pb.load("\10" .. len(file)))
        assert(hex(pb.encode("oddtest.Odd", {["end"] = 5, ["nil"] = 6})) == "08051006")
        local t = pb.decode("oddtest.Odd", unhex("08071008"))
        assert(t["end"] == 7 and t["nil"] == 8)
    )lua"),
              "");
}

}  // namespace engine::pb::test
