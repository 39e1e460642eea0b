// An append-only log of JSON lines, capped in size by keeping one older file beside it (name.1).
#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace sdk {

class JsonLinesFile {
public:
    static constexpr std::size_t defaultMaximumBytes = 1u << 20;

    // Nothing is created until the first line is written.
    explicit JsonLinesFile(std::filesystem::path path, std::size_t maximumBytes = defaultMaximumBytes);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // Appends the record as one line; when the file would grow past the cap it becomes name.1 (replacing
    // the one before) and a new file starts. Safe from any thread; a failure is reported once and later
    // lines are dropped until writing works again.
    void append(const nlohmann::json& record);

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path rotatedPath() const;

private:
    bool openLocked();
    void closeLocked();

    std::filesystem::path path_;
    std::size_t maximumBytes_;
    std::mutex mutex_;
    int fd_ = -1;
    std::size_t size_ = 0;
    bool failing_ = false;
};

} // namespace sdk
