/*
 * Keeps launches and app events in memory and, when a path was given, appends each to one
 * JSON-lines log, where the kind field tells them apart.
 */
#include "Platform/Sdk/RecordingSocialSdk.hpp"

#include "Platform/Core/FileSystem.hpp"

#include <nlohmann/json.hpp>

namespace sdk {

RecordingSocialSdk::RecordingSocialSdk(std::optional<std::filesystem::path> log) {
    if (log) {
        log_ = std::make_unique<JsonLinesFile>(std::move(*log));
    }
}

std::filesystem::path RecordingSocialSdk::standardLogPath() {
    return platform::FileSystem::stateDirectory() / "social.jsonl";
}

void RecordingSocialSdk::applicationDidFinishLaunching(const LaunchOptions& options) {
    launches_.push_back(options);
    if (log_) {
        log_->append({{"kind", "launch"}, {"options", options}});
    }
}

void RecordingSocialSdk::logAppEvent(const std::string& name,
                                     const std::map<std::string, std::string>& parameters) {
    events_.push_back({name, parameters});
    // Checked after the push: event 1001 drops the first and leaves 1000. The trimming touches
    // memory only, so the log still gets every event.
    if (events_.size() > keptEvents) {
        events_.pop_front();
    }
    if (log_) {
        log_->append({{"kind", "event"}, {"name", name}, {"parameters", parameters}});
    }
}

} // namespace sdk
