// Opens web and mail links in the desktop's handlers; every other scheme is refused.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class UrlOpener {
public:
    // The link of this program's page in the system settings. The desktop has no such page, so no
    // opener here can open it.
    static constexpr const char* openSettingsUrlString = "app-settings:";

    virtual ~UrlOpener() = default;
    // Only http, https and mailto links with something after the scheme can open.
    virtual bool canOpen(const std::string& url) const { return isOpenable(url); }
    // Opens the link; false when it cannot be opened.
    virtual bool open(const std::string& url) = 0;
    // Whether the desktop has a program for links of the scheme ("mailto": a mail program); by default,
    // whether such links can open at all.
    virtual bool hasHandler(const std::string& scheme) const { return isOpenable(scheme + ":x"); }

    // The lower-cased scheme of a link ("https"), or nothing when it has none.
    static std::optional<std::string> scheme(const std::string& url);
    static bool isOpenable(const std::string& url);
};

// Hands the link to xdg-open as one argument of a spawned process; no shell ever sees it.
class SystemUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override;
    // Asks xdg-mime for the scheme's default program; no program, no handler.
    bool hasHandler(const std::string& scheme) const override;
};

// Records the links it was asked to open; for tests and headless runs.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override;
    bool hasHandler(const std::string& scheme) const override;
    std::vector<std::string> opened;
    // Schemes the recorded desktop has no program for.
    std::set<std::string> schemesWithoutHandler;
};

} // namespace platform
