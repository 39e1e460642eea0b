// The kinds of ad the simulated ad network serves, and sets of them as flags.
#pragma once

#include <string>

namespace sdk {

// Each kind has its own bit (1, 2 and 4), so a set is the bitwise OR of its members.
enum class AdNetworkAdType : unsigned { banner = 1u << 0, interstitial = 1u << 1, rewardedVideo = 1u << 2 };

class AdNetworkAdTypes {
public:
    constexpr AdNetworkAdTypes() = default;
    // Implicit on purpose of use: a single kind can be passed wherever a set is expected.
    constexpr AdNetworkAdTypes(AdNetworkAdType type) : bits_(static_cast<unsigned>(type)) {}

    constexpr AdNetworkAdTypes operator|(AdNetworkAdTypes other) const {
        return fromBits(bits_ | other.bits_);
    }
    constexpr AdNetworkAdTypes& operator|=(AdNetworkAdTypes other) {
        bits_ |= other.bits_;
        return *this;
    }
    // Kinds in `other` that are not in this set have no effect: bits 7 without 2 leave 5, and 5
    // without 2 is still 5.
    constexpr AdNetworkAdTypes without(AdNetworkAdTypes other) const {
        return fromBits(bits_ & ~other.bits_);
    }
    constexpr bool contains(AdNetworkAdType type) const { return (bits_ & static_cast<unsigned>(type)) != 0; }
    // True for an empty `other`. Bits 3 do not contain all of 5, as 3 & 5 is 1.
    constexpr bool containsAll(AdNetworkAdTypes other) const { return (bits_ & other.bits_) == other.bits_; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr unsigned bits() const { return bits_; }

    constexpr bool operator==(const AdNetworkAdTypes&) const = default;

    // "banner|interstitial", "none" when empty.
    std::string description() const;

private:
    static constexpr AdNetworkAdTypes fromBits(unsigned bits) {
        AdNetworkAdTypes types;
        types.bits_ = bits;
        return types;
    }
    unsigned bits_ = 0;
};

// Two plain enum values would not find the member operator, so the left one is converted here
// first.
constexpr AdNetworkAdTypes operator|(AdNetworkAdType left, AdNetworkAdType right) {
    return AdNetworkAdTypes(left) | AdNetworkAdTypes(right);
}

// "banner", "interstitial" or "rewarded video".
std::string toString(AdNetworkAdType type);

} // namespace sdk
