// The analytics service of this machine: events and non-fatal errors appended as JSON lines to a file in
// the state folder, capped in size.
#pragma once

#include "Platform/Sdk/AnalyticsSdk.hpp"
#include "Platform/Sdk/JsonLinesFile.hpp"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include <nlohmann/json.hpp>

namespace sdk {

class FileAnalyticsSdk final : public AnalyticsSdk {
public:
    // Records logged before configure that are held; older ones beyond it are dropped.
    static constexpr std::size_t heldBeforeConfigure = 256;

    struct Options {
        std::filesystem::path file;
        std::size_t maximumBytes = JsonLinesFile::defaultMaximumBytes;
        // Seconds since 1970, for the records' time stamps.
        std::function<double()> wallClock;
    };

    // analytics.jsonl in the state folder.
    static Options standardOptions();

    explicit FileAnalyticsSdk(Options options);

    void configure() override;
    void setCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    bool isCollectionEnabled() const override { return enabled_; }
    void logEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void recordError(const std::string& domain, std::int64_t code,
                     const AnalyticsParameters& userInfo) override;

    // "2024-03-05T20:30:00.250Z" for a time in seconds since 1970.
    static std::string timestamp(double seconds);

private:
    void record(nlohmann::json record);

    std::function<double()> wallClock_;
    JsonLinesFile file_;
    std::atomic<bool> enabled_{true};
    std::mutex mutex_;
    bool configured_ = false;
    std::deque<nlohmann::json> held_;
};

} // namespace sdk
