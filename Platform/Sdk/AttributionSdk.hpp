// The install-attribution service: set up with its API key, follows the player's consent, reports a launch.
#pragma once

#include <string>

namespace sdk {

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    // The key is a secret: implementations keep it to themselves and never log or print it.
    virtual void configure(const std::string& apiKey) = 0;
    // Collection allowed / forbidden.
    virtual void optIn() = 0;
    virtual void optOut() = 0;
    // Reports this launch to the service (only while opted in and configured with a key).
    virtual void connect() = 0;
};

} // namespace sdk
