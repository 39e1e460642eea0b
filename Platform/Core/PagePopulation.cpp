/*
 * Widens a byte range down to a page boundary and asks the kernel through madvise to fault its
 * pages in writable, reporting failure as false.
 */
#include "Platform/Core/PagePopulation.hpp"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace platform {

bool populatePagesForWriting(void* address, std::size_t bytes) {
    if (!address || bytes == 0) {
        return false;
    }
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) {
        return false;
    }
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const auto begin = reinterpret_cast<std::uintptr_t>(address);
    if (begin > UINTPTR_MAX - bytes) {
        return false;
    }
    // The range's own pages, whole: the kernel wants a page-aligned start.
    const std::uintptr_t start = begin & ~(page - 1);
    // The end stays unrounded because madvise rounds the length up to whole pages: with 4096-byte
    // pages, address 0x1800 and 0x1000 bytes give start 0x1000 and length 0x1800, so two pages.
    const std::uintptr_t end = begin + bytes;
    return ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE) == 0;
}

} // namespace platform
