/*
 * Supplies the real file operations behind the replaceable closures. Reading works on a POSIX
 * descriptor and turns system errors into exceptions, while writing and folder creation convert
 * the path and go to shared helpers.
 */
#include "Sources/Services/Files.hpp"

#include "Utils/UtilsCore/Sources/Extensions/Foundation/FileManagerExtensions.hpp"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace pellwyn {

namespace {

// Takes the error number as an argument because `errno` may change before the exception is built.
[[noreturn]] void fail(const char* what, const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

} // namespace

platform::Bytes Files::read(const FilePath& file) {
    const std::filesystem::path path(file.path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail("cannot open file", path, errno);
    }
    platform::Bytes data;
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            // A signal interrupted the call before any byte was read, so trying again loses
            // nothing.
            if (errno == EINTR) {
                continue;
            }
            // Saved first, because `close` may overwrite `errno`.
            const int error = errno;
            ::close(fd);
            fail("cannot read file", path, error);
        }
        // Zero means end of file; a short read does not. A 150 KiB file may come as 64, 64 and 22
        // KiB, then zero.
        if (count == 0) {
            break;
        }
        data.insert(data.end(), buffer, buffer + count);
    }
    ::close(fd);
    return data;
}

void Files::write(const platform::Bytes& data, const FilePath& file) {
    pellwyn::write(data, std::filesystem::path(file.path));
}

void Files::makeDirectory(const FilePath& folder) {
    createDirectoryIfNeeded(std::filesystem::path(folder.path));
}

} // namespace pellwyn
