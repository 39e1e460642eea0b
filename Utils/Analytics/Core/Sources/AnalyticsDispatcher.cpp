/*
 * Keeps the once-only marks as true values in the storage, under the caller's key unchanged.
 */
#include "Utils/Analytics/Core/Sources/AnalyticsDispatcher.hpp"

#include "Utils/UtilsCore/Sources/FatalError.hpp"

namespace pellwyn {

AnalyticsDispatcher::AnalyticsDispatcher(std::shared_ptr<Storage> storage) : storage_(std::move(storage)) {
    precondition(storage_ != nullptr, "analytics needs a storage for its once-only marks");
}

void AnalyticsDispatcher::dispatchOnce(const std::string& key, const std::function<void()>& action) {
    // An absent mark does not equal true, so the first call goes on.
    if (storage_->boolForKey(key) == true) {
        return;
    }
    storage_->setValueForKey(platform::Value(true), key);
    action();
}

} // namespace pellwyn
