// The remote-configuration client over libcurl: fetches a JSON object from an http(s) or file address on a
// worker thread and keeps the activated values in a JSON file.
#pragma once

#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/RemoteConfig.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

class HttpRemoteConfig final : public RemoteConfig, public std::enable_shared_from_this<HttpRemoteConfig> {
public:
    // A configuration larger than this is refused.
    static constexpr std::size_t maximumBytes = 1u << 20;

    struct Options {
        // http://, https:// or file://; with none every fetch fails saying so, and the defaults hold.
        std::optional<std::string> address;
        // Where the activated values and the fetch status are kept; empty keeps them in memory only. A file
        // that cannot be read is kept beside itself (SetAsideCopies) and reported, and the client starts
        // over; one that cannot be kept is never saved over, and fetched values last until the program quits.
        std::filesystem::path file;
        // Seconds since 1970; the fetch interval spans launches, so it needs the calendar's time. It also
        // names the copy of a damaged file.
        std::function<double()> wallClock;
    };

    // The address from SdkSettings::remoteConfigAddress and remote-config.json in the config folder.
    static Options standardOptions();

    // Results are delivered on `loop` (the main run loop when none is given).
    static std::shared_ptr<HttpRemoteConfig> make(Options options,
                                                  std::shared_ptr<platform::RunLoop> loop = nullptr);
    ~HttpRemoteConfig() override;
    HttpRemoteConfig(const HttpRemoteConfig&) = delete;
    HttpRemoteConfig& operator=(const HttpRemoteConfig&) = delete;

    void setConfigSettings(RemoteConfigSettings settings) override;
    RemoteConfigSettings configSettings() const override { return settings_; }
    void setDefaults(std::map<std::string, std::string> defaults) override;
    void fetchAndActivate(Completion completion) override;
    RemoteConfigFetchStatus lastFetchStatus() const override { return lastStatus_; }
    RemoteConfigValue configValue(const std::string& key) const override;

    // A configuration document as key → text; an error when it is not a JSON object.
    struct Parsed {
        std::map<std::string, std::string> values;
        std::optional<std::string> error;
    };
    static Parsed parse(const std::string& document);

    // What the client keeps across launches: the activated values and how the last fetch went.
    struct Stored {
        std::map<std::string, std::string> active;
        RemoteConfigFetchStatus lastFetchStatus = RemoteConfigFetchStatus::noFetchYet;
        std::optional<double> lastSuccess;

        bool operator==(const Stored&) const = default;
    };
    // The kept file's text for a state, and back; nothing, with the reason in `problem`, for a text that is
    // not a whole state (the client keeps all of it or none).
    static std::string encode(const Stored& stored);
    static std::optional<Stored> decode(const std::string& text, std::string& problem);

private:
    struct Worker;
    struct Download {
        std::optional<std::string> body;
        std::optional<std::string> error;
        bool throttled = false;
    };

    HttpRemoteConfig(Options options, std::shared_ptr<platform::RunLoop> loop);
    void load();
    void save() const;
    void finish(Download download);
    void answer(RemoteConfigFetchAndActivateStatus status, std::optional<std::string> error);
    static Download download(const std::string& address, double timeout, const std::atomic<bool>& stopping);

    Options options_;
    std::shared_ptr<platform::RunLoop> loop_;
    RemoteConfigSettings settings_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    RemoteConfigFetchStatus lastStatus_ = RemoteConfigFetchStatus::noFetchYet;
    std::optional<std::string> lastReportedError_;
    std::optional<double> lastSuccess_;
    std::vector<Completion> waiting_;
    std::unique_ptr<Worker> worker_;
    // An unreadable file that could not be kept aside is never saved over.
    bool neverSave_ = false;
};

} // namespace sdk
