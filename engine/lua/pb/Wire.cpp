/*
 * Decodes varints, skips fields and writes length-prefixed data into a buffer that grows by
 * reallocation. Malformed input throws WireError, except in countRun, which looks ahead on a copy
 * and ends its count instead. skip expects the field's tag to have been read already. The writer
 * takes positions as offsets, because growing moves the buffer.
 */
#include "engine/lua/pb/Wire.h"

namespace engine::pb {

namespace {
// Bounds the recursion of skip, so deeply nested groups in the input cannot exhaust the stack.
constexpr int kMaxGroupDepth = 100;

size_t varintSize(uint64_t v) {
    size_t n = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++n;
    }
    return n;
}
}  // namespace

uint64_t Reader::varintSlow() {
    uint64_t v = 0;
    // Ten steps of seven bits cover 64 bits; the tenth byte adds just its lowest bit, at shift 63.
    // Bytes AC 02 give 44 + (2 << 7) = 300.
    for (int shift = 0; shift < 70; shift += 7) {
        if (pos_ == end_) throw WireError("truncated varint");
        auto byte = static_cast<uint8_t>(*pos_++);
        v |= static_cast<uint64_t>(byte & 0x7f) << shift;
        if (byte < 0x80) return v;
    }
    throw WireError("varint longer than 10 bytes");
}

// Counts consecutive values under one tag, the first tag having been read already. A cut-off value
// ends the count and is left out.
int Reader::countRun(uint32_t tag) const {
    Reader ahead = *this;
    int count = 0;
    for (;;) {
        switch (static_cast<WireType>(tag & 7)) {
            case WireType::Varint:
                while (ahead.pos_ != ahead.end_ && static_cast<uint8_t>(*ahead.pos_) >= 0x80)
                    ++ahead.pos_;
                if (ahead.pos_ == ahead.end_) return count;
                ++ahead.pos_;
                break;
            case WireType::Fixed64:
            case WireType::Fixed32: {
                const size_t size = (tag & 7) == static_cast<uint32_t>(WireType::Fixed32) ? 4 : 8;
                if (ahead.remaining() < size) return count;
                ahead.pos_ += size;
                break;
            }
            case WireType::Bytes: {
                uint64_t length = 0;
                int shift = 0;
                for (;; shift += 7) {
                    if (ahead.pos_ == ahead.end_ || shift > 63) return count;
                    const auto byte = static_cast<uint8_t>(*ahead.pos_++);
                    length |= static_cast<uint64_t>(byte & 0x7f) << shift;
                    if (byte < 0x80) break;
                }
                if (length > ahead.remaining()) return count;
                ahead.pos_ += length;
                break;
            }
            // Groups are not walked: the one at hand is counted and the run ends there.
            default:
                return count + 1;
        }
        ++count;
        if (!ahead.nextTagIs(tag)) return count;
    }
}

void Reader::skip(uint32_t tag, int depth) {
    switch (static_cast<WireType>(tag & 7)) {
        case WireType::Varint:
            varint();
            return;
        case WireType::Fixed64:
            need(8);
            pos_ += 8;
            return;
        case WireType::Bytes:
            bytes();
            return;
        case WireType::Fixed32:
            need(4);
            pos_ += 4;
            return;
        case WireType::EndGroup:
            throw WireError("unexpected end of group");
        case WireType::StartGroup:
            break;
    }
    if (depth >= kMaxGroupDepth) throw WireError("groups nested too deeply");
    const uint32_t number = tag >> 3;
    for (;;) {
        if (atEnd()) throw WireError("unterminated group");
        uint32_t inner = this->tag();
        // Nested groups consume their own end tags in the recursive call, so one met here must
        // carry this group's number.
        if (static_cast<WireType>(inner & 7) == WireType::EndGroup) {
            if ((inner >> 3) != number) throw WireError("mismatched end of group");
            return;
        }
        skip(inner, depth + 1);
    }
}

void Writer::grow(size_t n) {
    const size_t used = size();
    const size_t capacity = static_cast<size_t>(end_ - data_.get());
    // Doubling keeps repeated appends cheap; the other term covers a large request or an empty
    // buffer.
    const size_t wanted = std::max(capacity * 2, used + n + 64);
    auto bigger = std::make_unique_for_overwrite<char[]>(wanted);
    if (used != 0) std::memcpy(bigger.get(), data_.get(), used);
    data_ = std::move(bigger);
    pos_ = data_.get() + used;
    end_ = data_.get() + wanted;
}

// Expects one byte reserved before start for the length. A body of 300 bytes needs two, so it
// moves up by one; below 128 nothing moves.
void Writer::endLength(size_t start) {
    const size_t length = size() - start;
    const size_t extra = varintSize(length) - 1;
    if (extra > 0) {
        room(extra);
        // The addresses are taken after room(), which may have replaced the buffer.
        std::memmove(data_.get() + start + extra, data_.get() + start, length);
        pos_ += extra;
    }
    putVarint(data_.get() + start - 1, length);
}

}  // namespace engine::pb
