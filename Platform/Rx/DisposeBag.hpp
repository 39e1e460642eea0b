// Owns subscriptions and ends them all when it is destroyed (or emptied).
#pragma once

#include "Platform/Rx/Disposable.hpp"

#include <vector>

namespace rx {

// Collects Disposable handles and runs their disposal in insertion order when emptied, assigned
// over or destroyed. Handles ended elsewhere stay in the list, and size() counts them, until the
// bag is emptied.
class DisposeBag {
public:
    DisposeBag() = default;
    DisposeBag(const DisposeBag&) = delete;
    DisposeBag& operator=(const DisposeBag&) = delete;
    DisposeBag(DisposeBag&&) = default;
    DisposeBag& operator=(DisposeBag&& other) noexcept {
        if (this != &other) {
            disposeAll();
            disposables_ = std::move(other.disposables_);
        }
        return *this;
    }
    ~DisposeBag() { disposeAll(); }

    void insert(Disposable disposable) { disposables_.push_back(std::move(disposable)); }
    void disposeAll() {
        // Moved out first, so a disposal action that inserts into this bag or empties it cannot
        // disturb the loop.
        auto taken = std::move(disposables_);
        disposables_.clear();
        for (const auto& disposable : taken) {
            disposable.dispose();
        }
    }
    size_t size() const { return disposables_.size(); }

private:
    std::vector<Disposable> disposables_;
};

inline void Disposable::disposed(DisposeBag& bag) const {
    bag.insert(*this);
}

} // namespace rx
