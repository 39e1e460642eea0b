/*
 * Adapts a shared user-defaults store to the Storage interface, so the typed readers and setAside
 * of the base class work on it unchanged.
 */
#include "Utils/UtilsCore/Sources/UserDefaultsStorage.hpp"

#include "Utils/UtilsCore/Sources/FatalError.hpp"

namespace pellwyn {

UserDefaultsStorage::UserDefaultsStorage(std::shared_ptr<platform::UserDefaults> defaults)
    : defaults_(std::move(defaults)) {
    precondition(defaults_ != nullptr, "a user-defaults storage needs a store");
}

std::optional<platform::Value> UserDefaultsStorage::valueForKey(const std::string& key) const {
    return defaults_->valueForKey(key);
}

void UserDefaultsStorage::setValueForKey(std::optional<platform::Value> value, const std::string& key) {
    // An empty optional is passed on as it is, which asks for the key's removal.
    defaults_->setValueForKey(std::move(value), key);
}

} // namespace pellwyn
