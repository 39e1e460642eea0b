// The platform's persistent user-defaults store seen as a Storage; every write is saved at once.
#pragma once

#include "Platform/Core/UserDefaults.hpp"
#include "Utils/UtilsCore/Sources/Storage.hpp"

#include <memory>

namespace pellwyn {

class UserDefaultsStorage final : public Storage {
public:
    explicit UserDefaultsStorage(std::shared_ptr<platform::UserDefaults> defaults);

    std::optional<platform::Value> valueForKey(const std::string& key) const override;
    void setValueForKey(std::optional<platform::Value> value, const std::string& key) override;

    const std::shared_ptr<platform::UserDefaults>& defaults() const { return defaults_; }

private:
    std::shared_ptr<platform::UserDefaults> defaults_;
};

} // namespace pellwyn
