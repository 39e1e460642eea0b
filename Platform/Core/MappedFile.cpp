/*
 * Maps a regular file into private memory that the returned object owns and unmaps when destroyed.
 */
#include "Platform/Core/MappedFile.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::unique_ptr<MappedFile> MappedFile::open(const std::filesystem::path& path, std::size_t maximumBytes) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat status {};
    // Keeps this value when the checks below refuse the file, so a refusal and a failed mmap share
    // one exit.
    void* address = MAP_FAILED;
    std::size_t size = 0;
    // mmap rejects a length of zero, hence the lower bound.
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        static_cast<std::uintmax_t>(status.st_size) <= maximumBytes) {
        size = static_cast<std::size_t>(status.st_size);
        // Writable but private: pages are shared with the page cache until written, then copied.
        address = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, descriptor, 0);
    }
    ::close(descriptor);
    // The mapping outlasts its descriptor, which is therefore already closed on both paths.
    if (address == MAP_FAILED) {
        return nullptr;
    }
    return std::unique_ptr<MappedFile>(new MappedFile(static_cast<std::byte*>(address), size));
}

void MappedFile::dropResidentPages() {
    ::madvise(address_, size_, MADV_DONTNEED);
}

MappedFile::~MappedFile() {
    ::munmap(address_, size_);
}

} // namespace platform
