#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// Output buffer reused across encodes; keeps its capacity.
class Writer {
  public:
    void clear() { size_ = 0; }
    size_t size() const { return size_; }
    std::string_view view() const { return {data_.data(), size_}; }

    void varint(uint64_t v) { commit(putVarint(reserve(10), v)); }
    void tag(uint32_t number, WireType wire) { varint(makeTag(number, wire)); }

    void fixed32(uint32_t v) { commit(putFixed<4>(reserve(4), v)); }
    void fixed64(uint64_t v) { commit(putFixed<8>(reserve(8), v)); }

    // A tag and its varint or fixed-width value, behind one capacity check.
    void tagged(uint32_t tag, WireType wire, uint64_t bits) {
        char* p = putVarint(reserve(5 + 10), tag);
        switch (wire) {
            case WireType::Fixed32:
                p = putFixed<4>(p, bits);
                break;
            case WireType::Fixed64:
                p = putFixed<8>(p, bits);
                break;
            default:
                p = putVarint(p, bits);
                break;
        }
        commit(p);
    }
    // A tag and a length-delimited payload.
    void tagged(uint32_t tag, const char* data, size_t n) {
        char* p = putVarint(putVarint(reserve(5 + 10 + n), tag), n);
        if (n != 0) std::memcpy(p, data, n);
        commit(p + n);
    }
    void bytes(const char* data, size_t n) {
        varint(n);
        raw(data, n);
    }
    void raw(const char* data, size_t n) {
        if (n == 0) return;
        std::memcpy(reserve(n), data, n);
        size_ += n;
    }

    // Length-prefixed section whose length is known only at its end: one byte
    // is reserved, and the payload moves when the length needs more.
    size_t beginLength() {
        reserve(1);
        ++size_;
        return size_;
    }
    void endLength(size_t start);

  private:
    static char* putVarint(char* p, uint64_t v) {
        while (v >= 0x80) {
            *p++ = static_cast<char>(v | 0x80);
            v >>= 7;
        }
        *p++ = static_cast<char>(v);
        return p;
    }
    template <int N>
    static char* putFixed(char* p, uint64_t v) {
        for (int i = 0; i < N; ++i) p[i] = static_cast<char>(v >> (8 * i));
        return p + N;
    }
    void commit(char* end) { size_ = static_cast<size_t>(end - data_.data()); }

    char* reserve(size_t n) {
        if (data_.size() - size_ < n) data_.resize(std::max(data_.size() * 2, size_ + n + 64));
        return data_.data() + size_;
    }

    std::string data_;
    size_t size_ = 0;
};

}  // namespace engine::pb
