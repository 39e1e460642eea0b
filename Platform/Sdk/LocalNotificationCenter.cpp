/*
 * Keeps notification requests and the permission answer in memory, writes them to a JSON file when
 * they change, and passes taps to a delegate. make builds the centre and loads the file before
 * anyone can use it. Calls change the state at once, while completions are posted to the run loop
 * and so arrive on a later turn. A tap is queued in heldTaps_ on the loop and flushTaps hands it
 * over once a delegate is alive. Nothing here is locked, so calls must come from the thread that
 * runs the loop.
 */
#include "Platform/Sdk/LocalNotificationCenter.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/Environment.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Core/JsonReading.hpp"
#include "Platform/Core/SetAsideCopies.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace sdk {

using nlohmann::json;

namespace {

// These words are the file's format, and statusNamed compares against them, so changing one makes
// files already written report an unknown status.
const char* statusText(AuthorizationStatus status) {
    switch (status) {
    case AuthorizationStatus::denied:
        return "denied";
    case AuthorizationStatus::authorized:
        return "authorized";
    case AuthorizationStatus::notDetermined:
        break;
    }
    return "notDetermined";
}

// Searches by way of statusText so that reading and writing share one set of words. A new status
// has to be added to this list too, or it could be written but not read back.
std::optional<AuthorizationStatus> statusNamed(const std::string& text) {
    for (auto status :
         {AuthorizationStatus::notDetermined, AuthorizationStatus::denied, AuthorizationStatus::authorized}) {
        if (text == statusText(status)) {
            return status;
        }
    }
    return std::nullopt;
}

// Optional parts are left out when unset, and decodeRequest reads their absence as unset.
// dateMatching is written even when it is empty, because decodeRequest insists on finding it.
json encodeRequest(const NotificationRequest& request) {
    json content{{"title", request.content.title},
                 {"body", request.content.body},
                 {"categoryIdentifier", request.content.categoryIdentifier}};
    if (request.content.badge) {
        content["badge"] = *request.content.badge;
    }
    if (request.content.sound == NotificationSound::defaultSound) {
        content["sound"] = "default";
    }
    json components = json::object();
    const auto& matching = request.trigger.dateMatching;
    if (matching.weekday) {
        components["weekday"] = *matching.weekday;
    }
    if (matching.hour) {
        components["hour"] = *matching.hour;
    }
    if (matching.minute) {
        components["minute"] = *matching.minute;
    }
    return json{{"identifier", request.identifier},
                {"content", content},
                {"trigger", {{"dateMatching", components}, {"repeats", request.trigger.repeats}}}};
}

// The decoding helpers throw on a bad field; decode catches that for each request, so one broken
// entry does not cost the others.
std::string text(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        throw std::runtime_error(std::string("\"") + key + "\" is not text");
    }
    return found->get<std::string>();
}

std::optional<int> smallNumber(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return std::nullopt;
    }
    // The range is tested on the 64-bit value before narrowing to int, so 4294967303 is refused
    // instead of possibly turning into 7. It is a coarse bound: a weekday of 500 passes here and
    // is left to request.problem().
    if (!found->is_number_integer() || found->get<std::int64_t>() < -1000 ||
        found->get<std::int64_t>() > 1000) {
        throw std::runtime_error(std::string("\"") + key + "\" is not a small whole number");
    }
    return found->get<int>();
}

// Gives back a whole request or throws at the first fault, so no half-filled request gets into the
// pending list.
NotificationRequest decodeRequest(const json& entry) {
    if (!entry.is_object()) {
        throw std::runtime_error("not an object");
    }
    NotificationRequest request;
    request.identifier = text(entry, "identifier");
    // On a missing key, at throws an exception derived from std::exception, which decode catches
    // like the ones thrown here.
    const auto& content = entry.at("content");
    const auto& trigger = entry.at("trigger");
    if (!content.is_object() || !trigger.is_object()) {
        throw std::runtime_error("content or trigger is not an object");
    }
    request.content.title = text(content, "title");
    request.content.body = text(content, "body");
    request.content.categoryIdentifier = text(content, "categoryIdentifier");
    if (const auto badge = content.find("badge"); badge != content.end()) {
        if (!badge->is_number_integer()) {
            throw std::runtime_error("\"badge\" is not a whole number");
        }
        request.content.badge = badge->get<std::int64_t>();
    }
    if (const auto sound = content.find("sound"); sound != content.end()) {
        // A sound that is not a string also compares unequal, so it is refused here without a type
        // check of its own.
        if (*sound != "default") {
            throw std::runtime_error("unknown sound");
        }
        request.content.sound = NotificationSound::defaultSound;
    }
    const auto& matching = trigger.at("dateMatching");
    const auto& repeats = trigger.at("repeats");
    if (!matching.is_object() || !repeats.is_boolean()) {
        throw std::runtime_error("the trigger is malformed");
    }
    request.trigger.dateMatching = {smallNumber(matching, "weekday"), smallNumber(matching, "hour"),
                                    smallNumber(matching, "minute")};
    request.trigger.repeats = repeats.get<bool>();
    // The same check that add makes, so the file cannot bring in a request that add would turn
    // down.
    if (auto problem = request.problem()) {
        throw std::runtime_error(*problem);
    }
    return request;
}

// Complains when a tap handler forgets to say it is done, which would hang a real platform's handling.
class CompletionCheck {
public:
    explicit CompletionCheck(std::string identifier) : identifier_(std::move(identifier)) {}
    // Runs when the last holder of the completion callback lets go of it. By then nobody is left
    // who could still call it, so a handler may finish long after didReceiveResponse returns
    // without being reported.
    ~CompletionCheck() {
        if (!called_) {
            platform::Diagnostics::report("notification response never completed", identifier_);
        }
    }
    CompletionCheck(const CompletionCheck&) = delete;
    CompletionCheck& operator=(const CompletionCheck&) = delete;
    void call() { called_ = true; }

private:
    std::string identifier_;
    bool called_ = false;
};

} // namespace

LocalNotificationCenter::Options LocalNotificationCenter::standardOptions() {
    Options options;
    options.file = platform::FileSystem::configDirectory() / "notifications.json";
    options.grantsAuthorization = platform::ProcessEnvironment::variable("PELLWYN_NOTIFICATIONS") != "deny";
    return options;
}

std::shared_ptr<LocalNotificationCenter>
LocalNotificationCenter::make(Options options, std::shared_ptr<platform::RunLoop> loop) {
    if (!loop) {
        loop = platform::RunLoop::main();
    }
    // The main loop may be missing as well. Falling back to a manual one lets the other methods
    // post to loop_ without testing it first.
    if (!loop) {
        platform::Diagnostics::report("notification centre without a run loop", "its answers never arrive");
        loop = platform::RunLoop::makeManual();
    }
    // The constructor is private, which rules out make_shared. The centre has to be owned by a
    // shared_ptr, because post relies on weak_from_this.
    auto center =
        std::shared_ptr<LocalNotificationCenter>(new LocalNotificationCenter(std::move(options), loop));
    center->load();
    return center;
}

LocalNotificationCenter::LocalNotificationCenter(Options options, std::shared_ptr<platform::RunLoop> loop)
    : options_(std::move(options)), loop_(std::move(loop)) {}

void LocalNotificationCenter::load() {
    // What could not be read is kept for a person to look at and the rest carries on; where it cannot be
    // kept, the file is never saved over.
    const auto reading =
        platform::SetAsideCopies(options_.wallClock)
            .readOrKeep(options_.file,
                        "notification requests " + options_.file.string() + " partly unreadable",
                        [this](const std::string& text, std::vector<std::string>& problems) {
                            // decode changes status_ only for a status it recognises; otherwise it
                            // stays notDetermined.
                            pending_ = decode(text, status_, problems);
                        });
    if (!reading.damaged) {
        return;
    }
    // Must be set before the save below, which tests it. That save replaces the damaged file with
    // the parts that could be read, so the next launch does not meet the same damage again.
    neverSave_ = !reading.maySaveOver();
    if (auto failure = save()) {
        platform::Diagnostics::report("cannot save notification requests", *failure);
    }
}

// Returns the reason for a failure. Nothing means written or deliberately not written, so a centre
// kept only in memory counts as saving successfully.
std::optional<std::string> LocalNotificationCenter::save() const {
    // A file that could not be kept aside was reported at the start; changes last until the program quits.
    if (options_.file.empty() || neverSave_) {
        return std::nullopt;
    }
    return platform::FileSystem::writeAtomically(options_.file, encode(status_, pending_));
}

// Queued work holds only a weak reference: it does not keep the centre alive, and it is dropped if
// the centre has gone. While the work runs, self keeps the centre alive, even if a handler
// releases the last outside reference.
void LocalNotificationCenter::post(std::function<void(LocalNotificationCenter&)> work) {
    std::weak_ptr<LocalNotificationCenter> weak = weak_from_this();
    loop_->post([weak, work = std::move(work)] {
        if (auto self = weak.lock()) {
            work(*self);
        }
    });
}

void LocalNotificationCenter::requestAuthorization(AuthorizationOptions, AuthorizationCompletion completion) {
    // The platform asks the player; here the answer is the configured one, given on a later turn.
    const bool granted = options_.grantsAuthorization;
    const auto answer = granted ? AuthorizationStatus::authorized : AuthorizationStatus::denied;
    // Asked on every launch: an answer already remembered is not written (and flushed) again.
    if (std::exchange(status_, answer) != answer) {
        if (std::optional<std::string> error = save()) {
            // The answer itself stands; only remembering it failed.
            platform::Diagnostics::report("cannot save notification permission", *error);
        }
    }
    // Captures the answer and not the centre, so the caller hears back even if the centre is
    // destroyed before the loop's next turn.
    loop_->post([completion = std::move(completion), granted] {
        if (completion) {
            completion(granted, std::nullopt);
        }
    });
}

void LocalNotificationCenter::getNotificationSettings(std::function<void(NotificationSettings)> completion) {
    // Copied now, so the completion sees the status as it was at the call, whatever changes before
    // it runs.
    NotificationSettings settings{status_};
    loop_->post([completion = std::move(completion), settings] {
        if (completion) {
            completion(settings);
        }
    });
}

void LocalNotificationCenter::add(NotificationRequest request, ErrorCompletion completion) {
    std::optional<std::string> error = request.problem();
    if (!error) {
        // The old list is kept for undoing: adding may also drop a request with the same
        // identifier, and a failed save must bring that one back so that memory still matches the
        // file.
        auto before = pending_;
        // A replacement goes to the end: with a and b pending, adding a again leaves b, a.
        std::erase_if(pending_, [&](const auto& other) { return other.identifier == request.identifier; });
        pending_.push_back(std::move(request));
        // The assignment is intended: error takes the result of the save and is what the
        // completion receives.
        if ((error = save())) {
            pending_ = std::move(before);
        }
    }
    loop_->post([completion = std::move(completion), error] {
        if (completion) {
            completion(error);
        }
    });
}

void LocalNotificationCenter::getPendingNotificationRequests(
    std::function<void(std::vector<NotificationRequest>)> completion) {
    // Hands over a copy taken at the call; requests added or removed before the completion runs do
    // not show in it.
    loop_->post([completion = std::move(completion), pending = pending_] {
        if (completion) {
            completion(pending);
        }
    });
}

void LocalNotificationCenter::removePendingNotificationRequests(const std::vector<std::string>& identifiers) {
    const auto removed = std::erase_if(pending_, [&](const auto& request) {
        return std::find(identifiers.begin(), identifiers.end(), request.identifier) != identifiers.end();
    });
    // Identifiers that match nothing are ignored and cause no write. Unlike in add, a failed save
    // is only reported and the removal stands in memory.
    if (removed > 0) {
        if (auto failure = save()) {
            platform::Diagnostics::report("cannot save notification requests", *failure);
        }
    }
}

void LocalNotificationCenter::removeAllPendingNotificationRequests() {
    if (pending_.empty()) {
        return;
    }
    pending_.clear();
    if (auto failure = save()) {
        platform::Diagnostics::report("cannot save notification requests", *failure);
    }
}

void LocalNotificationCenter::getDeliveredNotifications(
    std::function<void(std::vector<NotificationRequest>)> completion) {
    loop_->post([completion = std::move(completion), delivered = delivered_] {
        if (completion) {
            completion(delivered);
        }
    });
}

void LocalNotificationCenter::setDelegate(std::weak_ptr<UserNotificationCenterDelegate> delegate) {
    delegate_ = std::move(delegate);
    // Taps held so far are handed over on a later turn, not from inside this call. With a null or
    // expired delegate they stay in the queue.
    if (!heldTaps_.empty() && !delegate_.expired()) {
        post([](LocalNotificationCenter& self) { self.flushTaps(); });
    }
}

// The lookup happens on the loop's turn and not at the call, so a request added in between is
// found and one removed in between is reported as not pending.
void LocalNotificationCenter::deliverTap(const std::string& identifier) {
    post([identifier](LocalNotificationCenter& self) {
        const auto found = std::find_if(self.pending_.begin(), self.pending_.end(), [&](const auto& request) {
            return request.identifier == identifier;
        });
        if (found == self.pending_.end()) {
            std::string known;
            for (const auto& request : self.pending_) {
                known += (known.empty() ? "" : ", ") + request.identifier;
            }
            platform::Diagnostics::report(
                "no pending notification to open",
                "\"" + identifier + "\" is not pending; pending: " + (known.empty() ? "none" : known));
            return;
        }
        // Both copies are taken before the erase below, which invalidates found.
        self.heldTaps_.push_back(NotificationResponse{*found});
        self.delivered_.push_back(*found);
        // A repeating request stays pending, so it can be tapped again and is added to delivered_
        // each time.
        if (!found->trigger.repeats) {
            // A one-off notification is done once it has been delivered.
            self.pending_.erase(found);
            if (auto failure = self.save()) {
                platform::Diagnostics::report("cannot save notification requests", *failure);
            }
        }
        self.flushTaps();
    });
}

void LocalNotificationCenter::flushTaps() {
    while (!heldTaps_.empty()) {
        // Locked afresh for each tap, since a handler may replace or release the delegate. The
        // local pointer keeps it alive during the call.
        auto delegate = delegate_.lock();
        if (!delegate) {
            return; // kept until a delegate is set
        }
        // Taken off the queue before the handler runs, so a flush started from within the handler
        // cannot deliver the same tap twice.
        auto response = std::move(heldTaps_.front());
        heldTaps_.pop_front();
        // Shared between this scope and the callback: if the delegate drops the callback uncalled,
        // the last copy goes and the check reports the identifier.
        auto check = std::make_shared<CompletionCheck>(response.request.identifier);
        delegate->didReceiveResponse(*this, response, [check] { check->call(); });
    }
}

// Requests are written in list order and decode keeps that order, so it survives a restart.
std::string LocalNotificationCenter::encode(AuthorizationStatus status,
                                            const std::vector<NotificationRequest>& pending) {
    json requests = json::array();
    for (const auto& request : pending) {
        requests.push_back(encodeRequest(request));
    }
    return json{{"authorizationStatus", statusText(status)}, {"pending", requests}}.dump(2) + "\n";
}

// Salvages what it can: a fault in the document as a whole ends the reading, while a bad status or
// request is noted in problems and the rest is still read. Any entry in problems tells the caller
// that something was lost.
std::vector<NotificationRequest> LocalNotificationCenter::decode(const std::string& text,
                                                                 AuthorizationStatus& status,
                                                                 std::vector<std::string>& problems) {
    std::vector<NotificationRequest> result;
    json document;
    try {
        document = platform::JsonReading::read(text);
    } catch (const platform::JsonReading::Error& error) {
        problems.push_back(std::string("the file is not JSON: ") + error.what());
        return result;
    }
    if (!document.is_object()) {
        problems.push_back("the file is not a JSON object");
        return result;
    }
    // A missing status is not a problem and leaves the caller's value alone; one that is present
    // but unknown is reported.
    if (const auto found = document.find("authorizationStatus"); found != document.end()) {
        const auto named = found->is_string() ? statusNamed(found->get<std::string>()) : std::nullopt;
        if (named) {
            status = *named;
        } else {
            problems.push_back("unknown authorisation status");
        }
    }
    const auto pending = document.find("pending");
    if (pending == document.end()) {
        return result;
    }
    if (!pending->is_array()) {
        problems.push_back("\"pending\" is not a list");
        return result;
    }
    // A later request replaces an earlier one with its identifier, as adding it again would.
    std::vector<std::optional<NotificationRequest>> requests;
    std::unordered_map<std::string, std::size_t> positions;
    for (size_t index = 0; index < pending->size(); ++index) {
        try {
            // Decoded before any slot is touched, so an unreadable repeat of an identifier leaves
            // the earlier good request in place.
            auto request = decodeRequest((*pending)[index]);
            if (const auto earlier = positions.find(request.identifier); earlier != positions.end()) {
                // The slot is emptied, not erased, so the positions stored for other requests stay
                // right. For a, b, a, slot 0 is cleared and the new a goes into slot 2, which
                // gives b, a, the same order add would leave.
                requests[earlier->second].reset();
            }
            // The size before emplace_back is the index of the slot about to be filled.
            positions[request.identifier] = requests.size();
            requests.emplace_back(std::move(request));
        } catch (const std::exception& error) {
            problems.push_back("request " + std::to_string(index) + ": " + error.what());
        }
    }
    for (auto& request : requests) {
        if (request) {
            result.push_back(std::move(*request));
        }
    }
    return result;
}

} // namespace sdk
