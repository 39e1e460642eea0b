// Asking the player to rate the program in the store; whether and when a prompt shows is the presenter's.
#pragma once

namespace sdk {

class StoreReview {
public:
    virtual ~StoreReview() = default;
    // A request only: the player may or may not see a prompt.
    virtual void requestReview() = 0;
};

// Shows the review prompt (and decides how often it may); set by the user-interface layer.
class StoreReviewPresenter {
public:
    virtual ~StoreReviewPresenter() = default;
    virtual void presentReviewPrompt() = 0;
};

} // namespace sdk
