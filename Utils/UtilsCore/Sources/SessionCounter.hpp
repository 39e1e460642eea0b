// Counts app sessions in a storage: in total over all versions, and for the running version alone.
#pragma once

#include "Utils/UtilsCore/Sources/PersistentCounter.hpp"
#include "Utils/UtilsCore/Sources/Target.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace pellwyn {

class SessionCounterType {
public:
    virtual ~SessionCounterType() = default;
    virtual std::uint64_t sessionsCount() const = 0;
    virtual std::uint64_t versionSessionsCount() const = 0;
    virtual void countNewSession() = 0;
    virtual void start() = 0;
};

class SessionCounter final : public SessionCounterType {
public:
    // The total lives under `domain`, the version's count under `domain` + "_" + `version`.
    SessionCounter(const std::string& version, std::shared_ptr<Storage> storage, const std::string& domain);

    static constexpr const char* sharedDomain = "com.tamsel.user_sessions";

    // A counter under `sharedDomain` for the target's "<short version>-<build>".
    static SessionCounter forTarget(const Target& target, std::shared_ptr<Storage> storage);
    // The program's counter over the player's store for the main bundle's target, made on first use.
    static SessionCounter& shared();

    std::uint64_t sessionsCount() const override { return versionAgnosticCounter_->count(); }
    std::uint64_t versionSessionsCount() const override { return versionSpecificCounter_->count(); }
    // Counts a session, once the counter has started; before that, nothing.
    void countNewSession() override;
    // The first call counts the starting session; later calls do nothing.
    void start() override;

    bool isStarted() const { return isStarted_; }

private:
    bool isStarted_ = false;
    const std::unique_ptr<PersistentCounterProtocol> versionSpecificCounter_;
    const std::unique_ptr<PersistentCounterProtocol> versionAgnosticCounter_;
};

} // namespace pellwyn
