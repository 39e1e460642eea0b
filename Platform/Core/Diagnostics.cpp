/*
 * Writes problems to stderr and passes full reports on to a replaceable sink. The sink, the quiet
 * flag and the record of messages already logged live in one shared state; quiet silences stderr
 * but not the sink.
 */
#include "Platform/Core/Diagnostics.hpp"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace platform {

namespace {

struct DiagnosticsState {
    std::mutex mutex;
    Diagnostics::Sink sink;
    std::atomic<bool> quiet{false};
    std::set<std::pair<std::string, std::string>> loggedOnce;
};

DiagnosticsState& diagnosticsState() {
    static DiagnosticsState shared;
    return shared;
}

} // namespace

void Diagnostics::report(std::string message, std::string details, const char* file, unsigned line) {
    // Only the file's base name is kept; a null file gives an empty one.
    Report report{std::move(message), std::move(details),
                  std::filesystem::path(file ? file : "").filename().string(), line};
    log(report.message, report.details);
    auto& shared = diagnosticsState();
    Sink sink;
    {
        std::lock_guard lock(shared.mutex);
        // The sink is copied under the lock but called after it is released, so a sink may itself
        // report or install another sink without deadlocking.
        sink = shared.sink;
    }
    if (sink) {
        sink(report);
    }
}

void Diagnostics::log(const std::string& message, const std::string& details) {
    if (!diagnosticsState().quiet) {
        std::fprintf(stderr, "pellwyn: %s%s%s\n", message.c_str(), details.empty() ? "" : ": ",
                     details.c_str());
    }
}

void Diagnostics::logOnce(const std::string& message, const std::string& details) {
    auto& shared = diagnosticsState();
    {
        std::lock_guard lock(shared.mutex);
        // An entry is recorded even while quiet, so its message isn't printed later either.
        if (!shared.loggedOnce.emplace(message, details).second) {
            return;
        }
    }
    log(message, details);
}

Diagnostics::Sink Diagnostics::setSink(Sink sink) {
    auto& shared = diagnosticsState();
    std::lock_guard lock(shared.mutex);
    return std::exchange(shared.sink, std::move(sink));
}

void Diagnostics::setQuiet(bool quiet) {
    diagnosticsState().quiet = quiet;
}

} // namespace platform
