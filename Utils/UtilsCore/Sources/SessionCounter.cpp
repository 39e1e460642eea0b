/*
 * Keeps two persistent counts in one storage and raises both together for each counted session.
 * Nothing is counted until start, which counts the starting session itself, so countNewSession is
 * only for the sessions after it.
 */
#include "Utils/UtilsCore/Sources/SessionCounter.hpp"

#include "Platform/Core/UserDefaults.hpp"
#include "Utils/UtilsCore/Sources/UserDefaultsStorage.hpp"

namespace pellwyn {

SessionCounter::SessionCounter(const std::string& version, std::shared_ptr<Storage> storage,
                               const std::string& domain)
    : versionSpecificCounter_(std::make_unique<PersistentCounter>(domain + "_" + version, storage)),
      versionAgnosticCounter_(std::make_unique<PersistentCounter>(domain, storage)) {}

SessionCounter SessionCounter::forTarget(const Target& target, std::shared_ptr<Storage> storage) {
    // Version 1.4 with build 27 gives the suffix "_1.4-27", so a new build of the same version
    // begins its own count while the total goes on.
    return SessionCounter(target.version + "-" + target.build, std::move(storage), sharedDomain);
}

SessionCounter& SessionCounter::shared() {
    static SessionCounter counter =
        forTarget(Target::main(), std::make_shared<UserDefaultsStorage>(platform::UserDefaults::standard()));
    return counter;
}

void SessionCounter::countNewSession() {
    if (!isStarted_) {
        return;
    }
    versionAgnosticCounter_->increment(1);
    versionSpecificCounter_->increment(1);
}

void SessionCounter::start() {
    if (isStarted_) {
        return;
    }
    // The flag lives in this object and is not stored.
    isStarted_ = true;
    versionAgnosticCounter_->increment(1);
    versionSpecificCounter_->increment(1);
}

} // namespace pellwyn
