/*
 * Writes JSON records one per line to a file that is opened on demand and rotated when the next
 * line would pass the cap. append does the work under the mutex, and the Locked helpers rely on
 * their caller holding it. The descriptor and the running size belong together: openLocked sets
 * both, so any doubt about the size is settled by closing.
 */
#include "Platform/Sdk/JsonLinesFile.hpp"

#include "Platform/Core/Diagnostics.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sdk {

JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::size_t maximumBytes)
    : path_(std::move(path)), maximumBytes_(maximumBytes) {}

JsonLinesFile::~JsonLinesFile() {
    std::lock_guard lock(mutex_);
    closeLocked();
}

std::filesystem::path JsonLinesFile::rotatedPath() const {
    auto rotated = path_;
    rotated += ".1";
    return rotated;
}

bool JsonLinesFile::openLocked() {
    if (fd_ >= 0) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        return false;
    }
    struct stat info {};
    size_ = ::fstat(fd_, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    return true;
}

void JsonLinesFile::closeLocked() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void JsonLinesFile::append(const nlohmann::json& record) {
    // Invalid UTF-8 in a parameter is replaced rather than losing the line.
    const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard lock(mutex_);
    if (!openLocked()) {
        // exchange returns the previous flag, so only the first failure in a row is reported; a
        // later whole write clears it.
        if (!std::exchange(failing_, true)) {
            platform::Diagnostics::report("cannot write " + path_.string(), std::strerror(errno));
        }
        return;
    }
    // An empty file takes a line of any length, since rotating it would gain nothing. With a cap
    // of 100, a file of 90 bytes still takes a 10-byte line, while 11 bytes rotate first.
    if (size_ > 0 && size_ + line.size() > maximumBytes_) {
        closeLocked();
        std::error_code error;
        std::filesystem::rename(path_, rotatedPath(), error);
        if (!openLocked()) {
            if (!std::exchange(failing_, true)) {
                platform::Diagnostics::report("cannot write " + path_.string(), std::strerror(errno));
            }
            return;
        }
    }
    // One write with O_APPEND keeps each line whole even with another writer on the file.
    const ssize_t written = ::write(fd_, line.data(), line.size());
    if (written != static_cast<ssize_t>(line.size())) {
        if (!std::exchange(failing_, true)) {
            platform::Diagnostics::report("cannot write " + path_.string(),
                                          written < 0 ? std::strerror(errno) : "short write");
        }
        // Part of the line may be on disk, so size_ is no longer known; the next append reopens
        // the file and reads its size again.
        closeLocked();
        return;
    }
    size_ += line.size();
    failing_ = false;
}

} // namespace sdk
