#include "engine/lua/pb/EncoderGatherers.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace engine::pb::encode {

namespace {

// Lua text for a string literal: every byte outside [A-Za-z0-9_] as a
// decimal escape, so any field name yields valid code.
void appendLiteral(std::string& code, std::string_view text) {
    code += '"';
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            code += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03u", static_cast<unsigned char>(c));
            code += escape;
        }
    }
    code += '"';
}

// What a gatherer returns for a field of the table in `table`: the raw value,
// in the form its Handover says.
void appendHandover(std::string& code, const Field& f, std::string_view table) {
    static constexpr const char* kWrap[] = {"", "num", "str", "bool"};
    code += kWrap[static_cast<int>(f.handover)];
    code += "(rawget(";
    code += table;
    code += ", ";
    appendLiteral(code, f.name);
    code += "))";
}

// Shared by every gatherer: called with the builtins type and rawget.
constexpr std::string_view kGathererPrelude = R"lua(
local type, rawget = ...
local other = 0 / 0
local function num(v) if v ~= nil and type(v) ~= "number" then return other end return v end
local function str(v) if v ~= nil and type(v) ~= "string" then return false end return v end
local function bool(v)
  if v == true then return 1 elseif v == false then return 0 elseif v == nil then return nil end
  return other
end
local empty = {}
)lua";

}  // namespace

std::string messageGathererCode(const MessageType& type) {
    std::string code(kGathererPrelude);
    code += "return function(t) return ";
    for (const Field& f : type.fields) {
        if (&f != type.fields.data()) code += ", ";
        appendHandover(code, f, "t");
    }
    code += " end";
    return code;
}

std::string arrayGathererCode(const MessageType& type, int run) {
    std::string code(kGathererPrelude);
    code += "return function(a, i)\n  local ok = 0\n";
    for (int j = 0; j < run; ++j) {
        const std::string t = "t" + std::to_string(j);
        code += "  local " + t + " = rawget(a, i + " + std::to_string(j) + ")\n";
        code += "  if type(" + t + ") == \"table\" then ok = ok + " + std::to_string(1 << j) +
                " else " + t + " = empty end\n";
    }
    code += "  return ok";
    for (int j = 0; j < run; ++j) {
        for (const Field& f : type.fields) {
            code += ", ";
            appendHandover(code, f, "t" + std::to_string(j));
        }
    }
    code += "\nend";
    return code;
}

int runOf(const MessageType& type) {
    const auto fields = static_cast<int>(type.fields.size());
    if (fields == 0) return kMaxRun;
    return std::min(kMaxRun, (kMaxGathered - 1) / fields);
}

}  // namespace engine::pb::encode
