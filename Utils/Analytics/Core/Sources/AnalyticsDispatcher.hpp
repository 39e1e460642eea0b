// Remembers in a storage which once-only events were already sent, so each goes out once per installation.
#pragma once

#include "Utils/UtilsCore/Sources/Storage.hpp"

#include <functional>
#include <memory>
#include <string>

namespace pellwyn {

class AnalyticsDispatcher {
public:
    explicit AnalyticsDispatcher(std::shared_ptr<Storage> storage);

    // Runs the action unless the key's mark is true; the mark is written before the action runs, so the
    // event counts as sent whatever happens to it. A mark that is not true/false counts as absent.
    // Callers that may race hold the dispatcher's own lock (`synchronized(&dispatcher, ...)`).
    void dispatchOnce(const std::string& key, const std::function<void()>& action);

    const std::shared_ptr<Storage>& storage() const { return storage_; }

private:
    const std::shared_ptr<Storage> storage_;
};

} // namespace pellwyn
