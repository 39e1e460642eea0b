// The steps of a full-screen ad request that differ by kind of ad, for the shared request flow to take;
// each ad provider implements them.
#pragma once

#include "Platform/UI/ViewController.hpp"

#include <memory>
#include <string>

namespace pellwyn {

class AdRequestSteps {
public:
    // The ad of a request is on screen: a loading timeout then ends nothing, and cancelling stops there.
    virtual bool isOnScreen() const = 0;
    // Whether the mediator has an ad ready for the placement, and the request for it to load one.
    virtual bool isAdReady(const std::string& placement) = 0;
    virtual void loadAd(const std::string& placement) = 0;
    // Shows the ad from the screen, or ends the request as this kind of ad does when it cannot.
    virtual void presentAd(const std::string& placement, const std::weak_ptr<ui::ViewController>& from) = 0;
    // The provider's state becomes idle, or loading.
    virtual void becomeIdle() = 0;
    virtual void becomeLoading() = 0;

protected:
    ~AdRequestSteps() = default;
};

} // namespace pellwyn
