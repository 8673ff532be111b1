#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace devserver {

// The game protocol's frame: 16-byte header of big-endian int32
// (length including the header, message id, cid, sid), then the body.
struct Frame {
    int32_t length = 16;
    int32_t id = 0;
    int32_t cid = 0;
    int32_t sid = 0;
    std::string body;
};

constexpr size_t kHeaderSize = 16;

inline void PutInt(std::string& out, int32_t v) {
    auto u = uint32_t(v);
    out += char(u >> 24);
    out += char(u >> 16);
    out += char(u >> 8);
    out += char(u);
}

inline int32_t GetInt(std::string_view in, size_t at) {
    auto b = [&](size_t i) { return uint32_t(uint8_t(in[at + i])); };
    return int32_t(b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3));
}

inline std::string Encode(int32_t id, int32_t cid, int32_t sid, std::string_view body) {
    std::string out;
    PutInt(out, int32_t(kHeaderSize + body.size()));
    PutInt(out, id);
    PutInt(out, cid);
    PutInt(out, sid);
    out.append(body);
    return out;
}

}  // namespace devserver
