#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// The protobuf wire format: bounded reading and growable writing. Every read
// checks the remaining length first, so malformed input can only end in a
// WireError, never in a read past the buffer.
namespace engine::pb {

enum class WireType : uint8_t {
    Varint = 0,
    Fixed64 = 1,
    Bytes = 2,
    StartGroup = 3,
    EndGroup = 4,
    Fixed32 = 5,
};

constexpr uint32_t kMaxFieldNumber = (1u << 29) - 1;

class WireError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

constexpr uint32_t makeTag(uint32_t number, WireType wire) {
    return (number << 3) | static_cast<uint32_t>(wire);
}

constexpr uint64_t zigzagEncode(int64_t v) {
    return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
constexpr int64_t zigzagDecode(uint64_t v) {
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
}

// A tag in its varint form, made once per field so that writing it is one
// store and no loop.
struct TagBytes {
    char bytes[8] = {};
    uint8_t size = 0;
};

constexpr TagBytes tagBytesOf(uint32_t tag) {
    TagBytes t;
    while (tag >= 0x80) {
        t.bytes[t.size++] = static_cast<char>(tag | 0x80);
        tag >>= 7;
    }
    t.bytes[t.size++] = static_cast<char>(tag);
    return t;
}

class Reader {
  public:
    Reader(const char* data, size_t size) : pos_(data), end_(data + size) {}
    explicit Reader(std::string_view bytes) : Reader(bytes.data(), bytes.size()) {}

    bool atEnd() const { return pos_ == end_; }
    size_t remaining() const { return static_cast<size_t>(end_ - pos_); }

    uint64_t varint() {
        if (pos_ != end_ && static_cast<uint8_t>(*pos_) < 0x80)
            return static_cast<uint8_t>(*pos_++);
        return varintSlow();
    }

    uint32_t fixed32() {
        need(4);
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(pos_[i]);
        pos_ += 4;
        return v;
    }

    uint64_t fixed64() {
        need(8);
        uint64_t v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(pos_[i]);
        pos_ += 8;
        return v;
    }

    // A length-delimited payload.
    std::string_view bytes() {
        uint64_t length = varint();
        if (length > remaining()) throw WireError("length exceeds the input");
        std::string_view out(pos_, static_cast<size_t>(length));
        pos_ += length;
        return out;
    }

    // Reads a tag; field number 0 and wire types 6 and 7 never occur in valid input.
    uint32_t tag() {
        uint64_t t = varint();
        if (t > UINT32_MAX || (t >> 3) == 0) throw WireError("invalid field number");
        if ((t & 7) > 5) throw WireError("invalid wire type");
        return static_cast<uint32_t>(t);
    }

    // Consumes the next tag when it is `tag` written in its shortest form.
    bool nextTagIs(uint32_t tag) {
        const char* p = pos_;
        for (; tag >= 0x80; tag >>= 7, ++p)
            if (p == end_ || static_cast<uint8_t>(*p) != ((tag & 0x7f) | 0x80)) return false;
        if (p == end_ || static_cast<uint8_t>(*p) != tag) return false;
        pos_ = p + 1;
        return true;
    }

    // How many fields with `tag` follow one another from here, counting the
    // field whose tag was just read: the size of a repeated field's array. It
    // stops early, without an error, at anything malformed.
    int countRun(uint32_t tag) const;

    // Skips the value of a field whose tag was just read. Groups are skipped
    // through their nested fields up to the matching end tag.
    void skip(uint32_t tag, int depth);

  private:
    void need(size_t n) const {
        if (remaining() < n) throw WireError("truncated input");
    }
    uint64_t varintSlow();

    const char* pos_;
    const char* end_;
};

// Output buffer reused across encodes; keeps its capacity. Writes go
// through room(n), one compare on the fast path, and commit().
class Writer {
  public:
    Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void clear() { pos_ = data_.get(); }
    size_t size() const { return static_cast<size_t>(pos_ - data_.get()); }
    std::string_view view() const { return {data_.get(), size()}; }

    // Where at least `n` bytes may be written; commit() the end of what was.
    char* room(size_t n) {
        if (static_cast<size_t>(end_ - pos_) < n) grow(n);
        return pos_;
    }
    void commit(char* end) { pos_ = end; }

    static char* putVarint(char* p, uint64_t v) {
        while (v >= 0x80) {
            *p++ = static_cast<char>(v | 0x80);
            v >>= 7;
        }
        *p++ = static_cast<char>(v);
        return p;
    }
    // Stores all 8 bytes of t: room for kMaxTagged covers that too.
    static char* putTag(char* p, const TagBytes& t) {
        std::memcpy(p, t.bytes, sizeof t.bytes);
        return p + t.size;
    }
    static char* putFixed32(char* p, uint32_t v) {
        for (int i = 0; i < 4; ++i) p[i] = static_cast<char>(v >> (8 * i));
        return p + 4;
    }
    static char* putFixed64(char* p, uint64_t v) {
        for (int i = 0; i < 8; ++i) p[i] = static_cast<char>(v >> (8 * i));
        return p + 8;
    }
    // A value of a varint or fixed wire type.
    static char* putValue(char* p, WireType wire, uint64_t bits) {
        switch (wire) {
            case WireType::Fixed32:
                return putFixed32(p, static_cast<uint32_t>(bits));
            case WireType::Fixed64:
                return putFixed64(p, bits);
            default:
                return putVarint(p, bits);
        }
    }

    // The most a tag and a varint or fixed value take.
    static constexpr size_t kMaxTagged = 5 + 10;

    void varint(uint64_t v) { commit(putVarint(room(10), v)); }
    void tag(uint32_t number, WireType wire) { varint(makeTag(number, wire)); }

    // A tag and its varint or fixed-width value, behind one capacity check.
    void tagged(uint32_t tag, WireType wire, uint64_t bits) {
        commit(putValue(putVarint(room(kMaxTagged), tag), wire, bits));
    }
    // The same for a field's tag in its encoded form, the value's wire type known.
    void taggedVarint(const TagBytes& tag, uint64_t v) {
        commit(putVarint(putTag(room(kMaxTagged), tag), v));
    }
    void taggedFixed32(const TagBytes& tag, uint32_t v) {
        commit(putFixed32(putTag(room(kMaxTagged), tag), v));
    }
    void taggedFixed64(const TagBytes& tag, uint64_t v) {
        commit(putFixed64(putTag(room(kMaxTagged), tag), v));
    }
    void taggedBytes(const TagBytes& tag, const char* data, size_t n) {
        char* p = putVarint(putTag(room(kMaxTagged + n), tag), n);
        if (n != 0) std::memcpy(p, data, n);
        commit(p + n);
    }

    // A tag and a length-delimited payload.
    void tagged(uint32_t tag, const char* data, size_t n) {
        char* p = putVarint(putVarint(room(kMaxTagged + n), tag), n);
        if (n != 0) std::memcpy(p, data, n);
        commit(p + n);
    }
    void bytes(const char* data, size_t n) {
        char* p = putVarint(room(10 + n), n);
        if (n != 0) std::memcpy(p, data, n);
        commit(p + n);
    }

    // Length-prefixed section whose length is known only at its end: one byte
    // is reserved, and the payload moves when the length needs more.
    size_t beginLength() {
        commit(room(1) + 1);
        return size();
    }
    void endLength(size_t start);

  private:
    void grow(size_t n);

    std::unique_ptr<char[]> data_;
    char* pos_ = nullptr;
    char* end_ = nullptr;
};

}  // namespace engine::pb
