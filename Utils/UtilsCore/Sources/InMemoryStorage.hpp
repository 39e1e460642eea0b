// A storage that keeps its values in memory for its own life only; not for concurrent writers.
#pragma once

#include "Utils/UtilsCore/Sources/Storage.hpp"

#include <map>

namespace pellwyn {

class InMemoryStorage final : public Storage {
public:
    InMemoryStorage() = default;

    std::optional<platform::Value> valueForKey(const std::string& key) const override;
    void setValueForKey(std::optional<platform::Value> value, const std::string& key) override;

    std::map<std::string, platform::Value> hash;
};

} // namespace pellwyn
