#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// A frame (code = message id, with its body) or a connection event (no
// body), as the network manager's dispatch takes it.
struct NetworkEvent {
    int code = 0;
    std::shared_ptr<const std::string> bytes;  // none: an event without data
    std::size_t offset = 0;
    std::size_t length = 0;
    // The read chain of connection `generation` ended: the manager's
    // reconnect reaction, not a call to the scripts.
    bool connectionLost = false;
    std::uint64_t generation = 0;

    bool hasData() const { return bytes != nullptr; }
    std::string_view data() const {
        return bytes ? std::string_view(*bytes).substr(offset, length) : std::string_view();
    }
};

// Events queued together, such as the frames cut from one read: they share
// one copy of their bytes (none for events without data).
struct NetworkEventBatch {
    struct Item {
        std::int32_t code = 0;
        std::uint32_t offset = 0;  // a batch holds less than 4 GiB: frame lengths are int32
        std::uint32_t length = 0;
    };
    std::shared_ptr<const std::string> bytes;
    std::vector<Item> items;
    std::size_t taken = 0;        // items already handed to the dispatch
    bool connectionLost = false;  // one item, see NetworkEvent
    std::uint64_t generation = 0;
};

}  // namespace client
