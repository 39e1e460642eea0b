// The program's command-line options, parsed without side effects so they can be tested.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct CommandLine {
    bool help = false;
    bool version = false;
    std::string device = "phone";
    // Write a PNG of the window after `after` seconds and quit (automation and smoke tests).
    std::optional<std::string> screenshot;
    double after = 1.0;
    // Deliver a tap on the pending notification with this identifier after launch.
    std::optional<std::string> openNotification;
    // Window size in pixels; by default the logical screen scaled to fit the display. Each side lies in
    // the bounds below: a 4K display's width, whose frames take tens of megabytes, not gigabytes.
    static constexpr int minimumWindowSide = 100;
    static constexpr int maximumWindowSide = 4096;
    std::optional<int> windowWidth;
    std::optional<int> windowHeight;

    bool operator==(const CommandLine&) const = default;

    // Fails with a message naming the bad argument.
    static struct CommandLineResult parse(const std::vector<std::string>& arguments);
    static std::string usage(const std::string& program);
};

struct CommandLineResult {
    std::optional<CommandLine> options;
    std::string error;
};

} // namespace platform
