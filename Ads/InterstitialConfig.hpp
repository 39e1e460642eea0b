// How interstitials are paced: the pause after each one, and how many may start per foreground period.
#pragma once

namespace pellwyn {

class InterstitialConfig {
public:
    virtual ~InterstitialConfig() = default;

    // Seconds after an interstitial or a rewarded video during which no interstitial is shown.
    virtual double cooldown() const = 0;
    // How many cooldowns, and so interstitials, may start between two moves to the background.
    virtual int maxCount() const = 0;
};

} // namespace pellwyn
