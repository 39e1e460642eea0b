#include "Utils/UtilsCore/Sources/DebugLog.hpp"

#include "Utils/UtilsCore/Sources/Environment.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>

namespace pellwyn {

namespace {

// Formats the wall-clock time of a log line; only debug builds ever make one.
class TimestampFormatter {
public:
    std::string string(std::chrono::system_clock::time_point time) const {
        const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
        const auto millis =
            std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
        std::tm local{};
        localtime_r(&seconds, &local);
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
                      static_cast<int>(millis < 0 ? millis + 1000 : millis));
        return text;
    }
};

} // namespace

void debugLog(std::string_view message, SourceLocation where) {
    if constexpr (!Environment::isDebug()) {
        return;
    } else {
        const TimestampFormatter formatter;
        std::string line = formatter.string(std::chrono::system_clock::now());
        line += ' ';
        line += where.fileName();
        line += ':';
        line += std::to_string(where.line);
        line += ' ';
        line += message;
        line += '\n';
        // One write per line, so lines from several threads never interleave.
        std::cout << line << std::flush;
    }
}

} // namespace pellwyn
