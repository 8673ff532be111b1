// Arbitrary bytes parsed as a data table (and as a cache list), every cell
// queried, including positions outside the table; the same bytes descrambled
// and parsed again, as a table read from a bundle is.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "client/base/Debugger.h"
#include "client/base/TableCipher.h"
#include "client/resources/CacheHandler.h"
#include "client/resources/TableHandler.h"
#include "engine/platform/Console.h"

namespace {

void Query(const client::TableHandler& table) {
    const int records = table.GetRecordsNum();
    const int fields = table.GetFieldsNum();
    for (int r = -1; r <= records; ++r) {
        for (int c = -1; c <= fields; ++c) (void)table.Cell(r, c);
        (void)table.GetColumn(r, "id");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    [[maybe_unused]] static const bool quiet =
        (engine::Console::SetEcho(false), client::Debugger::debugLevel = 3, true);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    client::TableHandler table;
    table.OpenFromMemory(text);
    Query(table);

    std::string error;
    static const auto cipher = client::TableCipher::FromKey("0123456789abcdef", error);
    const std::string plain = cipher->Apply(text);
    client::TableHandler scrambled;
    scrambled.OpenFromMemory(std::string_view(plain));
    Query(scrambled);

    client::CacheHandler cache;
    cache.OpenFromMemory(text);
    for (int i = -1; i <= cache.GetNum(); ++i) (void)cache.Get(i);
    return 0;
}
