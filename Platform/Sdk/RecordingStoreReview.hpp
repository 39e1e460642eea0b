// Store-review requests of this machine: counted, and handed to a presenter once the interface sets one.
#pragma once

#include "Platform/Sdk/StoreReview.hpp"

#include <memory>

namespace sdk {

class RecordingStoreReview final : public StoreReview {
public:
    void requestReview() override {
        ++requests_;
        if (auto presenter = presenter_.lock()) {
            presenter->presentReviewPrompt();
        }
    }

    // Held weakly: the interface owns its presenter.
    void setPresenter(std::weak_ptr<StoreReviewPresenter> presenter) { presenter_ = std::move(presenter); }
    int requestCount() const { return requests_; }

private:
    std::weak_ptr<StoreReviewPresenter> presenter_;
    int requests_ = 0;
};

} // namespace sdk
