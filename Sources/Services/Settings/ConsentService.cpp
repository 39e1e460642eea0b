/*
 * Passes a consent status on to the app settings through a weak reference, so a call made after
 * the settings service is gone changes nothing.
 */
#include "Sources/Services/Settings/ConsentService.hpp"

#include "Utils/UtilsCore/Sources/Synchronized.hpp"

namespace pellwyn {

void ConsentService::setStatus(ConsentStatus status) {
    auto settings = settings_.lock();
    if (!settings) {
        return;
    }
    synchronized(settings, [&] {
        settings->update([status](AppSettings& value) { ConsentService::setStatus(value, status); });
    });
}

} // namespace pellwyn
