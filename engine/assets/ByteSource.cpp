/*
 * Provides the two kinds of storage behind ByteSource: a vector held in memory and a read-only
 * file mapping. FromFile opens, checks and maps a file, while FileDescriptor closes the descriptor
 * on every way out. Both kinds release their bytes when destroyed, so a span from bytes() is valid
 * only as long as its source lives.
 */
#include "engine/assets/ByteSource.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

class MemoryBytes final : public ByteSource {
  public:
    explicit MemoryBytes(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::span<const std::uint8_t> bytes() const override { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// Owns the mapping: data must come from a successful mmap of size bytes, since the destructor
// unmaps that range. Copying is off because two owners would unmap it twice.
class MappedFile final : public ByteSource {
  public:
    MappedFile(void* data, std::size_t size) : data_(data), size_(size) {}
    ~MappedFile() override { munmap(data_, size_); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    std::span<const std::uint8_t> bytes() const override {
        return {static_cast<const std::uint8_t*>(data_), size_};
    }

  private:
    void* data_;
    std::size_t size_;
};

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::shared_ptr<const ByteSource> ByteSource::FromBytes(std::vector<std::uint8_t> bytes) {
    return std::make_shared<MemoryBytes>(std::move(bytes));
}

std::shared_ptr<const ByteSource> ByteSource::FromFile(const std::string& path,
                                                       std::string& error) {
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = "cannot open \"" + path + "\": " + std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    // A directory can be opened read-only too, so the type is checked before st_size is used as a
    // length.
    if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "\"" + path + "\" is not a regular file";
        return nullptr;
    }
    if (info.st_size == 0) return FromBytes({});  // mmap refuses empty files
    const auto size = static_cast<std::size_t>(info.st_size);
    void* data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
    // mmap signals failure with MAP_FAILED, which is not a null pointer.
    if (data == MAP_FAILED) {
        error = "cannot map \"" + path + "\": " + std::strerror(errno);
        return nullptr;
    }
    // The mapping stays valid after the descriptor closes on return.
    return std::make_shared<MappedFile>(data, size);
}

}  // namespace engine
