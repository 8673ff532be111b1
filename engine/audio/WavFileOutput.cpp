/*
 * Streams float samples to disk behind a 46-byte RIFF header and corrects that header at the end.
 * Create writes the header with placeholder sizes and hands out an object only once those bytes
 * are flushed. Each Write appends samples and adds to a byte count, and Close seeks back to turn
 * that count into the two real size fields. An empty file handle marks the closed state, so Write
 * and Close do nothing after the first Close.
 */
#include "engine/audio/WavFileOutput.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/audio/MixFormat.h"
#include "engine/platform/Console.h"

namespace engine {

namespace {

constexpr std::uint32_t kOpenEnded = 0xFFFFFFFF;
// Byte offsets into what Header() emits: the tag "RIFF" fills 0 to 3, and "data" fills 38 to 41. A
// field added to or removed from the header moves these and kHeaderAfterRiff too.
constexpr long kRiffSizeAt = 4;
constexpr long kDataSizeAt = 42;
constexpr std::uint32_t kHeaderAfterRiff = 38;  // "WAVE", the fmt chunk, the data chunk head

// Low byte first, as RIFF requires: 0x1234 becomes 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

std::vector<std::uint8_t> Header() {
    std::vector<std::uint8_t> h;
    PutTag(h, "RIFF");
    Put32(h, kOpenEnded);
    PutTag(h, "WAVE");
    PutTag(h, "fmt ");
    // Size of the fmt chunk body: 16 bytes of basic fields plus the 2-byte extension length
    // written last.
    Put32(h, 18);
    Put16(h, 3);  // IEEE float
    Put16(h, kMixChannels);
    Put32(h, kMixRate);
    // Bytes per second, then bytes per stereo frame; the 4 is the size of one float sample.
    Put32(h, kMixRate * kMixChannels * 4);
    Put16(h, kMixChannels * 4);
    Put16(h, 32);
    Put16(h, 0);  // no extension, but the field readers of float formats expect
    PutTag(h, "data");
    Put32(h, kOpenEnded);
    return h;
}

// Moves the file position, so samples written afterwards would land inside the header. Close
// therefore patches just before it drops the file.
bool Patch(std::FILE* file, long at, std::uint32_t value) {
    std::uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = std::uint8_t(value >> (8 * i));
    return std::fseek(file, at, SEEK_SET) == 0 && std::fwrite(bytes, 1, 4, file) == 4;
}

}  // namespace

std::unique_ptr<WavFileOutput> WavFileOutput::Create(const std::string& path, std::string& error) {
    File file(std::fopen(path.c_str(), "wb"));
    const auto header = Header();
    // The null test comes first, so the file is not touched when the open failed. The flush brings
    // out write errors that buffering would otherwise hide until later.
    if (!file || std::fwrite(header.data(), 1, header.size(), file.get()) != header.size() ||
        std::fflush(file.get()) != 0) {
        error = "audio output \"" + path + "\" cannot be written: " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<WavFileOutput>(new WavFileOutput(path, std::move(file)));
}

WavFileOutput::~WavFileOutput() {
    Close();
}

void WavFileOutput::Write(std::span<const float> stereo) {
    // After one failure further samples are dropped, so the error is logged once and not every
    // frame.
    if (!file_ || failed_ || stereo.empty()) return;
    // Samples are written little-endian, as the host is.
    static_assert(std::endian::native == std::endian::little);
    const std::size_t written =
        std::fwrite(stereo.data(), sizeof(float), stereo.size(), file_.get());
    // Counted before the error check, so the samples that a short write did get out are still
    // covered by the final sizes.
    dataBytes_ += written * sizeof(float);
    if (written != stereo.size() || std::fflush(file_.get()) != 0) {
        failed_ = true;
        Console::Error("audio output \"" + path_ + "\" stopped: " + std::strerror(errno));
    }
}

void WavFileOutput::Close() {
    if (!file_) return;
    // Past 4 GiB the sizes stay open-ended, as readers of long recordings expect.
    if (dataBytes_ + kHeaderAfterRiff < kOpenEnded) {
        // With 1000 bytes of samples, the data size becomes 1000 and the RIFF size 1038, which is
        // the 1046-byte file less its first 8 bytes.
        Patch(file_.get(), kDataSizeAt, std::uint32_t(dataBytes_));
        Patch(file_.get(), kRiffSizeAt, std::uint32_t(dataBytes_ + kHeaderAfterRiff));
    }
    file_.reset();
}

}  // namespace engine
