// The social network's app-events service: the launch and named app events with parameters.
#pragma once

#include <map>
#include <string>

namespace sdk {

using LaunchOptions = std::map<std::string, std::string>;

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    // The program finished launching with these options (none: empty).
    virtual void applicationDidFinishLaunching(const LaunchOptions& options) = 0;
    virtual void logAppEvent(const std::string& name,
                             const std::map<std::string, std::string>& parameters) = 0;
};

} // namespace sdk
