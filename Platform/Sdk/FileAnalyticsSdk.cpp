/*
 * Turns events and errors into time-stamped JSON records and appends them to a file. Until
 * configure has run, records wait in a bounded queue under the mutex; configure then takes them
 * out and writes them, and later records go straight to the file. Collection is checked as a
 * record comes in, so turning it off does not discard those already held.
 */
#include "Platform/Sdk/FileAnalyticsSdk.hpp"

#include "Platform/Core/FileSystem.hpp"

#include <chrono>
#include <cmath>
#include <ctime>

namespace sdk {

namespace {

double systemWallClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace

FileAnalyticsSdk::Options FileAnalyticsSdk::standardOptions() {
    Options options;
    options.file = platform::FileSystem::stateDirectory() / "analytics.jsonl";
    return options;
}

FileAnalyticsSdk::FileAnalyticsSdk(Options options)
    : wallClock_(options.wallClock ? std::move(options.wallClock) : systemWallClock),
      file_(std::move(options.file), options.maximumBytes) {}

std::string FileAnalyticsSdk::timestamp(double seconds) {
    const double whole = std::floor(seconds);
    const auto time = static_cast<std::time_t>(whole);
    // Rounding can reach 1000, as with 0.9996 s, which would print four digits, so it is capped at
    // 999. Because the seconds were floored, the fraction is not negative even before 1970: -0.25
    // gives second -1 and 750 ms.
    const int milliseconds = std::min(999, static_cast<int>(std::lround((seconds - whole) * 1000)));
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[40];
    const auto length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", milliseconds);
    return text;
}

void FileAnalyticsSdk::configure() {
    std::deque<nlohmann::json> held;
    {
        std::lock_guard lock(mutex_);
        if (configured_) {
            return;
        }
        configured_ = true;
        held.swap(held_);
    }
    // Written with the mutex released; the swap has emptied held_, so no held record is written
    // twice.
    for (const auto& record : held) {
        file_.append(record);
    }
}

void FileAnalyticsSdk::logEvent(const std::string& name, const AnalyticsParameters& parameters) {
    record(
        {{"time", timestamp(wallClock_())}, {"kind", "event"}, {"name", name}, {"parameters", parameters}});
}

void FileAnalyticsSdk::recordError(const std::string& domain, std::int64_t code,
                                   const AnalyticsParameters& userInfo) {
    record({{"time", timestamp(wallClock_())},
            {"kind", "error"},
            {"domain", domain},
            {"code", code},
            {"userInfo", userInfo}});
}

void FileAnalyticsSdk::record(nlohmann::json record) {
    if (!enabled_) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (!configured_) {
            held_.push_back(std::move(record));
            // The 257th record held pushes out the first.
            if (held_.size() > heldBeforeConfigure) {
                held_.pop_front();
            }
            return;
        }
    }
    file_.append(record);
}

} // namespace sdk
