// The app-events service of this machine: keeps what it is told in memory, and in a JSON-lines log if asked.
#pragma once

#include "Platform/Sdk/JsonLinesFile.hpp"
#include "Platform/Sdk/SocialSdk.hpp"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace sdk {

class RecordingSocialSdk final : public SocialSdk {
public:
    // Only the latest app events are kept in memory.
    static constexpr std::size_t keptEvents = 1000;

    struct AppEvent {
        std::string name;
        std::map<std::string, std::string> parameters;
        bool operator==(const AppEvent&) const = default;
    };

    // With a path, every call is also appended to that log.
    explicit RecordingSocialSdk(std::optional<std::filesystem::path> log = std::nullopt);
    // social.jsonl in the state folder.
    static std::filesystem::path standardLogPath();

    void applicationDidFinishLaunching(const LaunchOptions& options) override;
    void logAppEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;

    const std::vector<LaunchOptions>& launches() const { return launches_; }
    const std::deque<AppEvent>& events() const { return events_; }

private:
    std::unique_ptr<JsonLinesFile> log_;
    std::vector<LaunchOptions> launches_;
    std::deque<AppEvent> events_;
};

} // namespace sdk
