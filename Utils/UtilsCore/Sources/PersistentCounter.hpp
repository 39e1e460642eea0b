// A count that lives only in a storage, as a signed integer under its key, and only ever grows.
#pragma once

#include "Utils/UtilsCore/Sources/Storage.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace pellwyn {

class PersistentCounterProtocol {
public:
    virtual ~PersistentCounterProtocol() = default;
    virtual std::uint64_t count() const = 0;
    virtual void increment(std::uint64_t amount) = 0;
};

class PersistentCounter final : public PersistentCounterProtocol {
public:
    PersistentCounter(std::string domain, std::shared_ptr<Storage> storage);

    // The stored count; 0 when nothing, something that is not an integer, or a negative number is stored.
    std::uint64_t count() const override;
    // Stores count + amount; a sum beyond the stored integer's range stays at its largest value.
    void increment(std::uint64_t amount) override;

    const std::string& domain() const { return domain_; }

private:
    const std::string domain_;
    const std::shared_ptr<Storage> storage_;
};

} // namespace pellwyn
