// A file's bytes mapped into memory: read from the page cache as they are used, not copied into fresh memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

namespace platform {

class MappedFile {
public:
    // The whole of a regular file of 1 to `maximumBytes` bytes; null when it cannot be mapped. The mapping is
    // private: writes through `writableData` change only this process's copy, never the file.
    static std::unique_ptr<MappedFile> open(const std::filesystem::path& path, std::size_t maximumBytes);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const std::byte* data() const { return address_; }
    std::byte* writableData() { return address_; }
    std::size_t size() const { return size_; }

    // Gives this process's copies of the pages back to the kernel; the next read maps them again from
    // the page cache. Only for a mapping nothing was written through yet: written pages would be lost.
    void dropResidentPages();

private:
    MappedFile(std::byte* address, std::size_t size) : address_(address), size_(size) {}

    std::byte* address_;
    std::size_t size_;
};

} // namespace platform
