/*
 * Reads a store's file through a decoder and, when reading or decoding reports problems, preserves
 * the file beside itself and reports what happened. readOrKeep leads into keep, which has copy do
 * the file work and then words the report by its outcome. copy lists the earlier copies by parsing
 * their names, returns one with the same content if there is one, and otherwise makes a new copy
 * and drops an old one when the limit is reached.
 */
#include "Platform/Core/SetAsideCopies.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Core/JsonReading.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <utility>

namespace platform {

namespace {

double systemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// A copy's place in time from its name, "<file>.corrupt-<seconds>" or "<file>.corrupt-<seconds>.<n>".
std::optional<std::pair<std::uint64_t, std::uint64_t>> copyOrder(std::string_view name,
                                                                 std::string_view prefix) {
    // The prefix carries the file's own name, so copies of other files in the folder are passed
    // over.
    if (name.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    name.remove_prefix(prefix.size());
    std::uint64_t seconds = 0;
    // A name without a number counts as 1, so for one second the order is corrupt-100,
    // corrupt-100.2, corrupt-100.10: numbers are compared, not text.
    std::uint64_t count = 1;
    const char* end = name.data() + name.size();
    const auto stamp = std::from_chars(name.data(), end, seconds);
    if (stamp.ec != std::errc()) {
        return std::nullopt;
    }
    if (stamp.ptr != end) {
        if (*stamp.ptr != '.') {
            return std::nullopt;
        }
        const auto number = std::from_chars(stamp.ptr + 1, end, count);
        // Trailing characters make the name foreign: one ending in 100.2x is neither counted nor
        // removed as a copy.
        if (number.ec != std::errc() || number.ptr != end) {
            return std::nullopt;
        }
    }
    return std::pair{seconds, count};
}

} // namespace

SetAsideCopies::SetAsideCopies(WallClock wallClock)
    : wallClock_(wallClock ? std::move(wallClock) : WallClock(systemSeconds)) {}

std::optional<std::filesystem::path> SetAsideCopies::keep(const std::filesystem::path& file,
                                                          std::string message,
                                                          const std::vector<std::string>& problems,
                                                          const char* source, unsigned line) const {
    // Copied first, because the report names where the file went.
    const auto kept = copy(file);
    std::string details;
    for (const auto& problem : problems) {
        details += (details.empty() ? "" : "; ") + problem;
    }
    details +=
        (details.empty() ? "" : "; ") +
        (kept ? "kept as " + kept->string() : "no copy could be made, so changes are not saved over it");
    Diagnostics::report(std::move(message), std::move(details), source, line);
    return kept;
}

SetAsideCopies::Reading SetAsideCopies::readOrKeep(const std::filesystem::path& file, std::string message,
                                                   const Decoder& decode, const char* source,
                                                   unsigned line) const {
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        return {};
    }
    std::string unreadable;
    const auto text = FileSystem::read(file, JsonReading::maximumBytes, unreadable);
    std::vector<std::string> problems;
    if (text) {
        // decode reports only through problems; an empty list means the file was good.
        decode(*text, problems);
    } else {
        problems.push_back("the file cannot be read: " + unreadable);
    }
    if (problems.empty()) {
        return {};
    }
    return {.damaged = true, .keptAs = keep(file, std::move(message), problems, source, line)};
}

std::optional<std::filesystem::path> SetAsideCopies::copy(const std::filesystem::path& file) const {
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::vector<std::pair<std::pair<std::uint64_t, std::uint64_t>, std::filesystem::path>> copies;
    std::error_code error;
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (auto order = copyOrder(entry.path().filename().string(), prefix)) {
            copies.emplace_back(*order, entry.path());
        }
    }
    // Oldest first, which puts the newest earlier copy at the back, where the removal below takes
    // it.
    std::sort(copies.begin(), copies.end());
    // The same damage found again at every launch is kept once.
    for (const auto& [order, copy] : copies) {
        if (FileSystem::sameContent(copy, file)) {
            return copy;
        }
    }
    // A clock out of range names the copy as of 1970 rather than overflowing.
    const double now = wallClock_();
    // NaN fails both comparisons and so also gives 0.
    const std::uint64_t stamp = now > 0 && now < 0x1p64 ? static_cast<std::uint64_t>(now) : 0;
    auto backup = file;
    backup += ".corrupt-" + std::to_string(stamp);
    // Numbering starts at 2 because the bare name counts as 1 in copyOrder. The loop stops at the
    // first name not in use.
    for (int count = 2; std::filesystem::exists(backup, error); ++count) {
        backup = file;
        backup += ".corrupt-" + std::to_string(stamp) + "." + std::to_string(count);
    }
    error.clear();
    if (!std::filesystem::copy_file(file, backup, error) || error) {
        // What this program may not even read (a file left by another user) can still be moved aside whole.
        error.clear();
        std::filesystem::rename(file, backup, error);
        if (error) {
            return std::nullopt;
        }
    }
    // The oldest copies are the likeliest to hold what the player lost; the newest before this one gives
    // way, once this one is safely written.
    if (copies.size() >= maximumCopies) {
        // copies was listed before the new backup existed, so the new one cannot be picked. With
        // stamps 10, 20, 30, 40 and 50 and a new 60, the copy at 50 goes and 10 to 40 stay.
        std::filesystem::remove(copies.back().second, error);
    }
    return backup;
}

} // namespace platform
