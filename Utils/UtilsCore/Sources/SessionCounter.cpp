#include "Utils/UtilsCore/Sources/SessionCounter.hpp"

#include "Platform/Core/UserDefaults.hpp"
#include "Utils/UtilsCore/Sources/Target.hpp"
#include "Utils/UtilsCore/Sources/UserDefaultsStorage.hpp"

namespace pellwyn {

SessionCounter::SessionCounter(const std::string& version, std::shared_ptr<Storage> storage,
                               const std::string& domain)
    : versionSpecificCounter_(std::make_unique<PersistentCounter>(domain + "_" + version, storage)),
      versionAgnosticCounter_(std::make_unique<PersistentCounter>(domain, storage)) {}

SessionCounter& SessionCounter::shared() {
    static SessionCounter counter = [] {
        const Target target = Target::main();
        return SessionCounter(target.version + "-" + target.build,
                              std::make_shared<UserDefaultsStorage>(platform::UserDefaults::standard()),
                              "com.tamsel.user_sessions");
    }();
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
    isStarted_ = true;
    versionAgnosticCounter_->increment(1);
    versionSpecificCounter_->increment(1);
}

} // namespace pellwyn
