/*
 * Plays a remote-configuration client from preset fields. A fetch takes a snapshot of those
 * fields, and a task on the run loop later applies it and reports back, so the caller never hears
 * the result inside its own call. Lookups try the activated values first, then the defaults.
 */
#include "Platform/Sdk/ScriptedRemoteConfig.hpp"

namespace sdk {

void ScriptedRemoteConfig::restore(std::map<std::string, std::string> active,
                                   RemoteConfigFetchStatus status) {
    active_ = std::move(active);
    lastStatus_ = status;
}

void ScriptedRemoteConfig::fetchAndActivate(Completion completion) {
    ++fetches_;
    // The outcome is decided when the call is made, as a real client would start its fetch then.
    loop_->post([weak = weak_from_this(), completion = std::move(completion), error = fetchError,
                 throttled = throttled, cached = answersFromCache, values = serverValues] {
        // If the client is gone before the task runs, the completion is not called.
        auto self = weak.lock();
        if (!self) {
            return;
        }
        auto status = RemoteConfigFetchAndActivateStatus::successFetchedFromRemote;
        if (error) {
            // A failed fetch leaves the activated values in force.
            self->lastStatus_ =
                throttled ? RemoteConfigFetchStatus::throttled : RemoteConfigFetchStatus::failure;
            status = RemoteConfigFetchAndActivateStatus::error;
        } else if (cached) {
            status = RemoteConfigFetchAndActivateStatus::successUsingPreFetchedData;
        } else {
            // The whole map is replaced, so a key the server no longer has falls back to its
            // default.
            self->active_ = values;
            self->lastStatus_ = RemoteConfigFetchStatus::success;
        }
        if (completion) {
            completion(status, error);
        }
    });
}

RemoteConfigValue ScriptedRemoteConfig::configValue(const std::string& key) const {
    if (const auto found = active_.find(key); found != active_.end()) {
        return {found->second, RemoteConfigSource::remote};
    }
    if (const auto found = defaults_.find(key); found != defaults_.end()) {
        return {found->second, RemoteConfigSource::defaultValue};
    }
    return {};
}

} // namespace sdk
