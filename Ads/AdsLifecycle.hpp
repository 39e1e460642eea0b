// What the consent effects need of the advertising layer: its master switch and its one start.
#pragma once

namespace pellwyn {

class AdsLifecycle {
public:
    virtual ~AdsLifecycle() = default;

    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    // Initialises the advertising SDK and connects the providers; the switch is left as it is.
    virtual void start() = 0;
};

} // namespace pellwyn
