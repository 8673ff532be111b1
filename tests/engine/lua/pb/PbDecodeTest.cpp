/*
 * Checks pb.decode against hand-written wire bytes and against the output of pb.encode, from
 * defaults and merging to malformed input. The checks are mostly Lua asserts inside a chunk, and
 * the C++ side compares the text that lua.run returns. Each test builds its own PbLua, so types
 * unloaded or tables changed in one test do not reach another. Values too large for a Lua number
 * travel as strings starting with "#". The last test calls decodeView from C++ on memory that Lua
 * does not own.
 */
#include <vector>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "PbLua.h"
#include "engine/lua/pb/Pb.h"

namespace engine::pb::test {

// Empty input is a valid message with no fields, so whatever the reads return here was supplied by
// the decoder. In Choice, label has no presence and reads as an empty string, while its neighbours
// stay nil.
TEST(PbDecode, FillsProto3ZeroValuesAndEmptyRepeatedFields) {
    PbLua lua;
    EXPECT_EQ(lua.run(R"lua(
        local s = assert(pb.decode("pbtest.Scalars", ""))
        contains(s, {i32 = 0, i64 = 0, u64 = 0, s64 = 0, f64 = 0, fl = 0, db = 0, b = false,
                     str = "", by = "", color = "COLOR_UNSPECIFIED"})
        local r = assert(pb.decode("pbtest.Repeated", ""))
        assert(type(r.packed_i32) == "table" and #r.packed_i32 == 0 and next(r.items) == nil)
        local m = assert(pb.decode("pbtest.Maps", ""))
        assert(next(m.counts) == nil)
        -- messages and oneof members have presence: absent stays nil
        local c = assert(pb.decode("pbtest.Choice", ""))
        assert(c.number == nil and c.nested == nil and c.maybe == nil and c.label == "")
        assert(pb.decode("pbtest.Tree", "").leaf == nil)
    )lua"),
              "");
}

// The bytes 60 00 carry id = 0 and nothing else: 0x60 is 12 * 8 + 0, field 12 as a varint. The
// other values must therefore come from the declared defaults. The 64-bit ones are strings because
// a double cannot hold them exactly. The ratio check compares the default with the same value read
// from four wire bytes, since both must be rounded to a float.
TEST(PbDecode, FillsProto2DeclaredDefaults) {
    PbLua lua;
    EXPECT_EQ(lua.run(R"lua(
        local expected = {i32 = -42, i64 = "#-9007199254740993", u64 = "#18446744073709551615",
                          fl = 1.5, db = -math.huge, b = true, str = "hello", by = "a\1\255b",
                          level = "MID", first = "LOW", plain = 0, id = 0,
                          color = "COLOR_UNSPECIFIED"}
        local d = assert(pb.decode("pbtest2.Defaults", unhex("6000")))
        contains(d, expected)
        assert(d.extra == nil and d.child == nil)
        -- a float default is the float nearest its text, not the double
        assert(d.ratio ~= 0.1 and d.ratio == pb.decode("pbtest2.Defaults", unhex("6000 a501cdcccc3d")).ratio)
        contains(pb.defaults("pbtest2.Defaults"), expected)
        contains(pb.defaults(".pbtest.Scalars"), {i32 = 0, str = "", color = "COLOR_UNSPECIFIED"})
        assert(pb.defaults("pbtest.Nope") == nil)
        -- a nested message gets its own defaults
        local nested = assert(pb.decode("pbtest2.Defaults", pb.encode("pbtest2.Defaults", {id = 1, child = {id = 2}})))
        assert(nested.child.i32 == -42 and nested.child.str == "hello")
    )lua"),
              "");
}

// Were defaults copied into the decoded table, encoding it again would write fields the wire never
// had, and a proto2 reader would take them for present. Keeping them behind the metatable makes 60
// 00 come back as 60 00. Code that uses rawget or pairs therefore does not see them.
TEST(PbDecode, DefaultsComeFromAMetatableSoOnlyTheWireIsOwned) {
    PbLua lua;
    // Unloading the enum removes its names, so the default of color falls back to the number 0
    // until types.pb is loaded again. Any stored defaults have to be rebuilt after both steps.
    // This part changes the loaded types, so it comes after the checks that need them intact.
    EXPECT_EQ(lua.run(R"lua(
        -- pairs() and encode see what was on the wire (and empty arrays); reads see defaults
        local wire = unhex("6000")
        local d = assert(pb.decode("pbtest2.Defaults", wire))
        assert(keys(d) == "id,packed,unpacked", keys(d))
        assert(d.i32 == -42 and d.str == "hello" and d.level == "MID" and d.color == "COLOR_UNSPECIFIED")
        assert(pb.encode("pbtest2.Defaults", d) == wire, hex(pb.encode("pbtest2.Defaults", d)))
        -- a proto2 field that was on the wire with its default value stays present
        local explicit = pb.encode("pbtest2.Defaults", {id = 0, i32 = -42, str = "hello"})
        assert(pb.encode("pbtest2.Defaults", pb.decode("pbtest2.Defaults", explicit)) == explicit)
        -- proto3 zero values likewise, through one metatable per type
        local s = assert(pb.decode("pbtest.Scalars", unhex("0805")))
        assert(keys(s) == "i32" and s.u32 == 0 and s.str == "" and s.color == "COLOR_UNSPECIFIED")
        assert(getmetatable(s) == getmetatable(pb.decode("pbtest.Scalars", "")))
        -- nested messages, repeated elements and map values get theirs
        local r = pb.decode("pbtest.Repeated", pb.encode("pbtest.Repeated", {items = {{i32 = 1}}}))
        assert(keys(r.items[1]) == "i32" and r.items[1].str == "")
        local m = pb.decode("pbtest.Maps", pb.encode("pbtest.Maps", {items = {[3] = {}}}))
        assert(keys(m.items[3]) == "" and m.items[3].by == "")
        -- assigning to a decoded message changes only that message
        s.u32 = 7
        assert(pb.decode("pbtest.Scalars", "").u32 == 0)
        -- pb.defaults copies: a plain table whose changes reach nothing else
        local defs = pb.defaults("pbtest2.Defaults")
        assert(getmetatable(defs) == nil and rawget(defs, "i32") == -42 and #defs.packed == 0)
        defs.i32 = 1
        assert(pb.defaults("pbtest2.Defaults").i32 == -42 and pb.decode("pbtest2.Defaults", wire).i32 == -42)
        -- a given table with a metatable of its own keeps it and gets no defaults
        local mt = {}
        local mine = pb.decode("pbtest.Scalars", unhex("0805"), setmetatable({}, mt))
        assert(getmetatable(mine) == mt and mine.i32 == 5 and mine.u32 == nil)
        -- defaults follow the types: an enum unloaded, then loaded again
        pb.clear("pbtest.Color")
        assert(pb.decode("pbtest.Scalars", "").color == 0)
        assert(pb.load(readfile("types.pb")))
        assert(pb.decode("pbtest.Scalars", "").color == "COLOR_UNSPECIFIED")
    )lua"),
              "");
}

// A reader must take either form whatever the declaration says. In the first input field 1 arrives
// as 1 and 2 with a tag each, and later as one packed run of 5 and 6. The elements keep wire
// order, giving 1,2,5,6, although field 7 stands in between.
TEST(PbDecode, AcceptsPackedAndUnpackedFormsOfEveryRepeatedScalar) {
    PbLua lua;
    // The declaration decides the written form: packed becomes one tag, a length of 2 and both
    // values (6a 02 01 02), while unpacked repeats its tag for each value (70 01 70 02).
    EXPECT_EQ(lua.run(R"lua(
        -- packed_i32 (1) written unpacked, unpacked_i32 (7) written packed, and both mixed
        local r = assert(pb.decode("pbtest.Repeated", unhex("0801 0802 3a020304 0a020506")))
        assert(table.concat(r.packed_i32, ",") == "1,2,5,6", table.concat(r.packed_i32, ","))
        assert(table.concat(r.unpacked_i32, ",") == "3,4")
        -- proto2 fields: [packed=true] read unpacked and a plain repeated read packed
        local d = assert(pb.decode("pbtest2.Defaults", unhex("6000 6807 7202 0809")))
        assert(table.concat(d.packed, ",") == "7" and table.concat(d.unpacked, ",") == "8,9")
        -- and proto2 writes packed only where declared
        assert(hex(pb.encode("pbtest2.Defaults", {id = 0, packed = {1, 2}, unpacked = {1, 2}})) ==
               "60006a02010270017002")
    )lua"),
              "");
}

// Setting one member has to clear the others, or a reader could not tell which one the sender
// chose last. The rule also reaches members that were in the target table before decoding, while
// label lies outside the oneof and keeps its value.
TEST(PbDecode, KeepsOnlyTheLastOneofMember) {
    PbLua lua;
    EXPECT_EQ(lua.run(R"lua(
        -- number = 5, then text = "hi", then nested = {i32 = 1}
        local bytes = unhex("0805 12026869 1a020801")
        local c = assert(pb.decode("pbtest.Choice", bytes))
        assert(keys(c) == "nested" and c.label == "", keys(c))
        -- decoding into an existing table clears the member set there before
        local target = {text = "old", label = "kept"}
        assert(pb.decode("pbtest.Choice", unhex("0807"), target) == target)
        assert(target.number == 7 and target.text == nil and target.label == "kept")
    )lua"),
              "");
}

// The target is changed in place, so callers who reuse a table must empty it first unless they
// want a merge. Repeated fields grow: one child already there plus one from the wire gives two.
TEST(PbDecode, MergesIntoAGivenTable) {
    PbLua lua;
    // Joining two encodings is a legal way to merge messages. Replacing leaf at its second
    // appearance would lose the weight of 3 set by the first.
    EXPECT_EQ(lua.run(R"lua(
        local t = {name = "old", extra = 1, children = {{name = "first"}}}
        pb.decode("pbtest.Tree", pb.encode("pbtest.Tree", {children = {{name = "second"}}, leaf = {weight = 2}}), t)
        assert(t.name == "old" and t.extra == 1, "absent fields keep the table's values")
        assert(#t.children == 2 and t.children[2].name == "second", "repeated fields append")
        -- a message seen twice on the wire merges
        local twice = pb.encode("pbtest.Tree", {leaf = {weight = 3}}) .. pb.encode("pbtest.Tree", {leaf = {kind = "SHINY"}})
        local leaf = assert(pb.decode("pbtest.Tree", twice)).leaf
        assert(leaf.weight == 3 and leaf.kind == "SHINY")
    )lua"),
              "");
}

// The round trip is compared as tables and not as bytes, because Lua's traversal order for a map
// is unspecified. The largest 64-bit key has to stay a string to keep its last digits, and the
// enum value 7 comes back as a number.
TEST(PbDecode, MapsWithSeveralEntriesAndMissingParts) {
    PbLua lua;
    // The input 0a 00 1a 00 holds two map entries of length 0. Each still adds an entry, under the
    // zero value of its key type, and the message value gets its own field defaults.
    EXPECT_EQ(lua.run(R"lua(
        local value = {counts = {a = 1, b = 2, c = 3}, names = {[1] = "x", ["#9223372036854775807"] = "max"},
                       items = {[1] = {i32 = 1}, [2] = {str = "two"}}, flags = {[true] = "RED", [false] = 7}}
        local m = assert(pb.decode("pbtest.Maps", pb.encode("pbtest.Maps", value)))
        contains(m, value)
        -- entries without key or value get the defaults: {[""] = 0}, {[0] = {}}
        m = assert(pb.decode("pbtest.Maps", unhex("0a00 1a00")))
        assert(m.counts[""] == 0 and m.items[0].i32 == 0 and m.items[0].str == "")
    )lua"),
              "");
}

// Skipping needs the exact size of the unknown value, or the next tag is read from the wrong
// place. The tag 0d is field 1 with a 32-bit wire type, which does not fit the varint field i32,
// so its four bytes are passed over and 08 05 then sets i32 to 5.
TEST(PbDecode, SkipsUnknownFieldsOfEveryWireType) {
    PbLua lua;
    EXPECT_EQ(lua.run(R"lua(
        local n = assert(pb.decode("pbtest2.Narrow", unhex(case("wide").hex)))
        assert(keys(n) == "keep,keep2" and n.keep == 1 and n.keep2 == 2, keys(n))
        -- a field whose wire type does not match its declaration is unknown too
        local s = assert(pb.decode("pbtest.Scalars", unhex("0d01000000 0805")))
        assert(s.i32 == 5)
    )lua"),
              "");
}

// The value 0x63 is 99, which has no name in the enum, so it stays a number between two names.
// Readers of enum fields must be ready for both strings and numbers.
TEST(PbDecode, EnumsUnknownToTheDescriptorStayNumbers) {
    PbLua lua;
    EXPECT_EQ(lua.run(R"lua(
        local r = assert(pb.decode("pbtest.Repeated", unhex("2203 01 63 02")))
        assert(r.colors[1] == "RED" and r.colors[2] == 99 and r.colors[3] == "GREEN")
        assert(pb.decode("pbtest2.Defaults", unhex("6000 4863")).level == 99)
    )lua"),
              "");
}

// Doubles hold every integer up to 2^53, and 9007199254740993 is 2^53 + 1, the first that does not
// fit. The returned form depends on the size of the value and not on how it was passed in: "#42"
// comes back as the number 42, while large values come back as strings with "#".
TEST(PbDecode, SixtyFourBitValuesStayExact) {
    PbLua lua;
    EXPECT_EQ(lua.run(R"lua(
        local cases = {
          {"i64", 2^53, 2^53}, {"i64", "#9007199254740993", "#9007199254740993"},
          {"i64", "-9007199254740993", "#-9007199254740993"}, {"i64", -2^53, -2^53},
          {"u64", "18446744073709551615", "#18446744073709551615"},
          {"s64", "#-9223372036854775808", "#-9223372036854775808"},
          {"f64", "#9007199254740993", "#9007199254740993"},
          {"sf64", 123, 123}, {"u64", "#42", 42},
        }
        for _, c in ipairs(cases) do
          local field, input, expected = c[1], c[2], c[3]
          local back = pb.decode("pbtest.Scalars", pb.encode("pbtest.Scalars", {[field] = input}))[field]
          assert(back == expected, field .. " " .. tostring(input) .. " -> " .. tostring(back))
        end
    )lua"),
              "");
}

// Each row gives a type, its bytes in hex and a part of the expected message. Bad input must come
// back as nil plus text and not as a raised error, so callers have to check the result. The string
// row, for one, announces 5 bytes and supplies 3. In the mismatched group, 0b opens field 1 and 14
// closes field 2.
TEST(PbDecode, MalformedInputReturnsNilAndAMessage) {
    PbLua lua;
    // The nested helper wraps from the inside out: "\18" is a decimal escape for 2 * 8 + 2, field
    // 2 with a length, and varint writes that length seven bits at a time. Depth 90 passes and 150
    // is refused, so the limit lies between them. The last input opens 150 groups of field 21,
    // which shows that groups count towards depth too.
    EXPECT_EQ(lua.run(R"lua(
        local bad = {
          {"pbtest.Scalars", "08", "truncated varint"},
          {"pbtest.Scalars", "08ffffffffffffffffffff01", "varint longer"},
          {"pbtest.Scalars", "7205616263", "length exceeds"},
          {"pbtest.Scalars", "4d0100", "truncated input"},
          {"pbtest.Scalars", "4101020304050607", "truncated input"},
          {"pbtest.Scalars", "0001", "invalid field number"},
          {"pbtest.Scalars", "0e01", "invalid wire type"},
          {"pbtest.Scalars", "0f01", "invalid wire type"},
          {"pbtest.Scalars", "0b", "unterminated group"},
          {"pbtest.Scalars", "0b0805", "unterminated group"},
          {"pbtest.Scalars", "0c", "unexpected end of group"},
          {"pbtest.Scalars", "0b14", "mismatched end of group"},
          {"pbtest.Scalars", "ac01", "unexpected end of group"},
          {"pbtest2.Defaults", "7b800101", "unterminated group"},
          {"pbtest.Repeated", "0a0180", "truncated varint"},
          {"pbtest.Repeated", "1a0300000000", "truncated input"},
          {"pbtest.Repeated", "520308", "length exceeds"},
          {"pbtest.Repeated", "5202 0880", "truncated varint"},
          {"pbtest.Maps", "0a03 0a05", "length exceeds"},
        }
        for _, b in ipairs(bad) do
          local t, err = pb.decode(b[1], unhex(b[2]))
          assert(t == nil and type(err) == "string", b[2] .. " decoded")
          assert(err:find(b[3], 1, true), b[2] .. ": " .. err)
        end
        -- nesting beyond the limit is refused, not a C stack overflow
        local function varint(n)
          local out = ""
          while n >= 128 do out = out .. string.char(n % 128 + 128); n = math.floor(n / 128) end
          return out .. string.char(n)
        end
        local function nested(levels)
          local s = ""
          for _ = 1, levels do s = "\18" .. varint(#s) .. s end
          return s
        end
        assert(pb.decode("pbtest.Tree", nested(90)))
        local t, err = pb.decode("pbtest.Tree", nested(150))
        assert(t == nil and err:find("nested too deeply"), tostring(err))
        t, err = pb.decode("pbtest.Scalars", string.rep("\171\1", 150) .. string.rep("\172\1", 150))
        assert(t == nil and err:find("nested too deeply"), tostring(err))
    )lua"),
              "");
}

// A cut between two fields leaves a shorter but valid message, so a single truncation may succeed;
// what is required is either a table or an error text. The failure count guards against a decoder
// that accepts everything.
TEST(PbDecode, TruncatedAndCorruptedEncodingsNeverCrash) {
    PbLua lua;
    // The masks change the lowest bit, the top bit, which marks a varint as continued, and all
    // eight bits. Together they disturb values, lengths, tags and varint ends at each position of
    // every case.
    EXPECT_EQ(lua.run(R"lua(
        local failures = 0
        for _, c in ipairs(CASES) do
          local bytes = unhex(c.hex)
          for cut = 0, #bytes - 1 do
            local t, err = pb.decode(c.type, bytes:sub(1, cut))
            assert(t or type(err) == "string")
            if not t then failures = failures + 1 end
          end
          for i = 1, #bytes do
            for _, flip in ipairs({0x01, 0x80, 0xff}) do
              local b = bytes:sub(1, i - 1) .. string.char(bit.bxor(bytes:byte(i), flip)) .. bytes:sub(i + 1)
              local t, err = pb.decode(c.type, b)
              assert(t or type(err) == "string")
            end
          end
        end
        assert(failures > 50, "few truncations were rejected: " .. failures)
        -- cutting a nested message short is always an error
        local tree = unhex(case("tree").hex)
        assert(pb.decode("pbtest.Tree", tree:sub(1, #tree - 1)) == nil)
    )lua"),
              "");
}

// Elements of one field may stand together or be split by other fields, and both must end up in
// one array in wire order. The names a and bb form a run, c follows two integers, and d follows an
// unknown field.
TEST(PbDecode, RepeatedElementsTogetherOrApart) {
    PbLua lua;
    // The wire text ends in a lone tag 42, which makes the whole input truncated; dropping the
    // last two hex digits removes that one byte and leaves a valid message. In the append check, 1
    // item already there plus 40 decoded ones gives 41, with the old one still first.
    EXPECT_EQ(lua.run(R"lua(
        -- names (8) split by unpacked_i32 (7) and by an unknown field (99), then truncated
        local wire = "4201614202626238073801" .. "420163" .. "98060142016442"
        local t, err = pb.decode("pbtest.Repeated", unhex(wire))
        assert(t == nil and err:find("truncated", 1, true), err)
        t = assert(pb.decode("pbtest.Repeated", unhex(wire:sub(1, -3))))
        assert(table.concat(t.names, ",") == "a,bb,c,d", table.concat(t.names, ","))
        assert(#t.unpacked_i32 == 2 and t.unpacked_i32[2] == 1)
        -- a run of messages, and a run appended to an array already there
        local items = {}
        for i = 1, 40 do items[i] = {i32 = i} end
        local bytes = pb.encode("pbtest.Repeated", {items = items, names = {"x", "y"}})
        local target = {names = {"w"}, items = {{i32 = 0}}}
        assert(pb.decode("pbtest.Repeated", bytes, target) == target)
        assert(#target.items == 41 and target.items[41].i32 == 40 and target.items[1].i32 == 0)
        assert(table.concat(target.names, ",") == "w,x,y")
        -- a varint run cut inside its last element
        t, err = pb.decode("pbtest.Repeated", unhex("38013802389c"))
        assert(t == nil and err, "truncated varint")
    )lua"),
              "");
}

}  // namespace engine::pb::test

namespace engine::pb::test {

// Covers the C++ entry point, which reads the caller's buffer directly, with no Lua string made
// for the input. It returns the number of values it left on the stack: one table on success, nil
// and a message on failure.
TEST(PbDecode, DecodeViewReadsABufferOutsideLua) {
    PbLua lua;
    lua_State* L = lua.state();
    const std::vector<char> bytes = {'\x08', '\x05', '\x72', '\x02', 'h', 'i'};
    // The assertion is fatal because the lua_setglobal calls below pop as many values as the count
    // promises.
    ASSERT_EQ(decodeView(L, "pbtest.Scalars", {bytes.data(), bytes.size()}), 1);
    lua_setglobal(L, "viewed");
    // Four bytes end right after the announced length of 2, so the text itself is missing. The
    // leading dot in the type name is accepted too.
    ASSERT_EQ(decodeView(L, ".pbtest.Scalars", {bytes.data(), 4}), 2);
    // The message lies on top of the nil, so it is popped first; swapping the two names would
    // store each value under the wrong one.
    lua_setglobal(L, "message");
    lua_setglobal(L, "missing");
    EXPECT_EQ(lua.run(R"lua(
        assert(viewed.i32 == 5 and viewed.str == "hi" and viewed.u32 == 0)
        assert(missing == nil and message:find("length exceeds", 1, true), message)
    )lua"),
              "");
}

}  // namespace engine::pb::test
