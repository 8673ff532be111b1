// Every case of tests/fixtures/pb/cases.lua: the bytes protoc's Python runtime
// wrote for a value are what pb.encode writes, and decode back to the value
// (or to the case's `decoded`, where the wire cannot hold the value exactly);
// the decoded table, defaults included, survives another round.
#include <gtest/gtest.h>

#include "PbLua.h"

namespace engine::pb::test {

TEST(PbConformance, EncodesEveryCaseLikeProtocAndDecodesItBack) {
    PbLua lua;
    EXPECT_EQ(lua.run(R"lua(
        local failures = {}
        for _, c in ipairs(CASES) do
          local ok, err = pcall(function()
            local bytes = unhex(c.hex)
            local encoded = pb.encode(c.type, c.value)
            assert(encoded == bytes, "encoded " .. hex(encoded) .. ", protoc wrote " .. c.hex)
            local decoded = assert(pb.decode(c.type, bytes))
            contains(decoded, c.decoded or c.value)
            contains(pb.decode(c.type, pb.encode(c.type, decoded)), decoded)
          end)
          if not ok then failures[#failures + 1] = c.name .. ": " .. tostring(err) end
        end
        assert(#CASES > 20, "cases.lua not loaded")
        assert(#failures == 0, table.concat(failures, "\n"))
    )lua"),
              "");
}

TEST(PbConformance, NegativeInt32AndEnumsTakeTenBytes) {
    PbLua lua;
    EXPECT_EQ(lua.run(R"lua(
        assert(hex(pb.encode("pbtest.Scalars", {i32 = -1})) == "08ffffffffffffffffff01")
        assert(#pb.encode("pbtest.Scalars", {color = "INFRARED"}) == 2 + 10)
        -- zigzag keeps small negatives short
        assert(hex(pb.encode("pbtest.Scalars", {s32 = -1, s64 = -2})) == "28013003")
    )lua"),
              "");
}

}  // namespace engine::pb::test
