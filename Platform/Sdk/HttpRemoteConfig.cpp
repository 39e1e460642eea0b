/*
 * Fetches a JSON object of settings from an HTTP, HTTPS or file address and answers lookups from
 * the fetched values first, then from the defaults. fetchAndActivate runs download on a worker
 * thread; the result is posted to the run loop, where finish parses it, replaces the active
 * values, saves them and answers the waiting completions. A failed fetch leaves the active values
 * as they were. The worker shares only the stop flag with the object; the rest of the state is
 * used without a lock, so calls belong on the run loop's thread.
 */
#include "Platform/Sdk/HttpRemoteConfig.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Core/JsonReading.hpp"
#include "Platform/Core/SetAsideCopies.hpp"
#include "Platform/Core/SharedLibrary.hpp"
#include "Platform/Core/UrlOpener.hpp"
#include "Platform/Sdk/SdkSettings.hpp"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

namespace sdk {

using nlohmann::json;

// One background transfer. The destructor raises the flag, which makes progress abort the
// transfer, and then waits for the thread. The thread reads the flag through a plain pointer, so
// the join has to come before the members are destroyed.
struct HttpRemoteConfig::Worker {
    std::atomic<bool> stopping{false};
    std::thread thread;

    ~Worker() {
        stopping = true;
        if (thread.joinable()) {
            thread.join();
        }
    }
};

namespace {

// libcurl and the two dozen libraries under it load with the first download, on the worker thread, instead
// of with the program: most runs have no remote configuration address at all.
struct CurlApi {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    std::string error;

    // Null, with the reason in `problem`, when libcurl cannot be loaded.
    static const CurlApi* get(std::string& problem) {
        // Initialised once, even when threads race for it. A failure is kept as well: later
        // fetches get the same message without another attempt to load.
        static const CurlApi api = [] {
            CurlApi made;
            // Static too, because the pointers bound below would dangle if the library were
            // unloaded.
            static platform::SharedLibrary library({"libcurl.so.4", "libcurl-gnutls.so.4"});
            const bool bound = library.bind(made.globalInit, "curl_global_init") &&
                               library.bind(made.easyInit, "curl_easy_init") &&
                               library.bind(made.easySetopt, "curl_easy_setopt") &&
                               library.bind(made.easyPerform, "curl_easy_perform") &&
                               library.bind(made.easyGetinfo, "curl_easy_getinfo") &&
                               library.bind(made.easyCleanup, "curl_easy_cleanup") &&
                               library.bind(made.easyStrerror, "curl_easy_strerror");
            if (!bound) {
                made.error = "no HTTP library (" + library.error() + ")";
                // A null easyInit marks the whole table as unusable; binding stops at the first
                // failure, so other pointers may already be set.
                made.easyInit = nullptr;
            } else if (made.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
                made.error = "the HTTP library did not start";
                made.easyInit = nullptr;
            }
            return made;
        }();
        if (!api.easyInit) {
            problem = api.error;
            return nullptr;
        }
        return &api;
    }
};

// These words go into the stored file; changing one would make decode reject files saved earlier.
const char* fetchStatusText(RemoteConfigFetchStatus status) {
    switch (status) {
    case RemoteConfigFetchStatus::success:
        return "success";
    case RemoteConfigFetchStatus::failure:
        return "failure";
    case RemoteConfigFetchStatus::throttled:
        return "throttled";
    case RemoteConfigFetchStatus::noFetchYet:
        break;
    }
    return "noFetchYet";
}

// Inverts fetchStatusText by trying each status, so both directions share one spelling. A new
// status has to join this list too, or a file that holds it cannot be read back.
std::optional<RemoteConfigFetchStatus> fetchStatusNamed(const std::string& text) {
    for (auto status : {RemoteConfigFetchStatus::noFetchYet, RemoteConfigFetchStatus::success,
                        RemoteConfigFetchStatus::failure, RemoteConfigFetchStatus::throttled}) {
        if (text == fetchStatusText(status)) {
            return status;
        }
    }
    return std::nullopt;
}

double systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string seconds(double value) {
    std::ostringstream text;
    // Stream formatting drops trailing zeros: 60.0 reads "60" and 2.5 reads "2.5".
    text << value;
    return text.str();
}

// What one transfer shares with libcurl's callbacks; it lives on download's stack while the
// transfer runs. tooLarge records why receive stopped, which libcurl's own result code does not
// tell.
struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t receive(char* data, size_t size, size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    // Checked before appending, so the body cannot grow past the limit; a body of exactly
    // maximumBytes is still accepted.
    if (transfer->body.size() + bytes > HttpRemoteConfig::maximumBytes) {
        transfer->tooLarge = true;
        return 0; // stops the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// libcurl calls this repeatedly during a transfer, also while no data arrives, and aborts the
// transfer when the result is not zero.
int progress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Lets a client that is going away stop a slow transfer at once.
    return static_cast<Transfer*>(context)->stopping->load() ? 1 : 0;
}

} // namespace

HttpRemoteConfig::Options HttpRemoteConfig::standardOptions() {
    Options options;
    options.address = SdkSettings::remoteConfigAddress();
    options.file = platform::FileSystem::configDirectory() / "remote-config.json";
    return options;
}

// Fills in missing options and restores the stored values before handing the object out, so
// configValue can answer from the last run before any fetch. The object must be owned by a
// shared_ptr, since fetchAndActivate relies on weak_from_this.
std::shared_ptr<HttpRemoteConfig> HttpRemoteConfig::make(Options options,
                                                         std::shared_ptr<platform::RunLoop> loop) {
    if (!loop) {
        loop = platform::RunLoop::main();
    }
    if (!loop) {
        platform::Diagnostics::report("remote configuration without a run loop", "its answers never arrive");
        loop = platform::RunLoop::makeManual();
    }
    if (!options.wallClock) {
        // Set before load, which hands the clock on to SetAsideCopies.
        options.wallClock = systemNow;
    }
    auto config =
        std::shared_ptr<HttpRemoteConfig>(new HttpRemoteConfig(std::move(options), std::move(loop)));
    config->load();
    return config;
}

HttpRemoteConfig::HttpRemoteConfig(Options options, std::shared_ptr<platform::RunLoop> loop)
    : options_(std::move(options)), loop_(std::move(loop)) {}

// The worker is stopped and joined before the rest goes.
HttpRemoteConfig::~HttpRemoteConfig() = default;

// An interval that is negative or not finite becomes 0, which turns the waiting period off. A
// timeout that is not a positive finite number becomes the default, since 0 means no time limit to
// libcurl. A fetch under way keeps the timeout it started with.
void HttpRemoteConfig::setConfigSettings(RemoteConfigSettings settings) {
    if (!std::isfinite(settings.minimumFetchInterval) || settings.minimumFetchInterval < 0) {
        settings.minimumFetchInterval = 0;
    }
    if (!std::isfinite(settings.fetchTimeout) || settings.fetchTimeout <= 0) {
        settings.fetchTimeout = RemoteConfigSettings{}.fetchTimeout;
    }
    settings_ = settings;
}

void HttpRemoteConfig::setDefaults(std::map<std::string, std::string> defaults) {
    defaults_ = std::move(defaults);
}

// A fetched value hides the default of the same key; a key found in neither gives a
// default-constructed value.
RemoteConfigValue HttpRemoteConfig::configValue(const std::string& key) const {
    if (const auto found = active_.find(key); found != active_.end()) {
        return {found->second, RemoteConfigSource::remote};
    }
    if (const auto found = defaults_.find(key); found != defaults_.end()) {
        return {found->second, RemoteConfigSource::defaultValue};
    }
    return {};
}

// Joins a running fetch, reports that the values are recent enough, or starts a fetch. In each
// case the completion is answered through the run loop, and an empty completion is allowed.
void HttpRemoteConfig::fetchAndActivate(Completion completion) {
    // waiting_ also serves as the sign of a fetch under way: even an empty completion is pushed,
    // so the list is not empty from the start of a fetch until answer takes it.
    if (!waiting_.empty()) {
        waiting_.push_back(std::move(completion)); // joins the fetch under way
        return;
    }
    const double now = options_.wallClock();
    // With a success at 1000 and an interval of 3600, a call at 2000 is answered without fetching
    // and one at 4600 fetches. A clock that has gone back, say to 900, says nothing about the age
    // of the values, so that fetches too.
    if (lastSuccess_ && now >= *lastSuccess_ && now - *lastSuccess_ < settings_.minimumFetchInterval) {
        loop_->post([completion = std::move(completion)] {
            if (completion) {
                completion(RemoteConfigFetchAndActivateStatus::successUsingPreFetchedData, std::nullopt);
            }
        });
        return;
    }
    std::optional<std::string> refusal;
    const auto scheme = options_.address ? platform::UrlOpener::scheme(*options_.address) : std::nullopt;
    if (!options_.address || options_.address->empty()) {
        refusal = "no remote configuration address is set";
    } else if (!scheme || (*scheme != "http" && *scheme != "https" && *scheme != "file")) {
        refusal = "the remote configuration address must start with http://, https:// or file://";
    }
    waiting_.push_back(std::move(completion));
    // A refused address takes the same way through finish as a failed download, so the status is
    // recorded and callers that join before the loop gets to it are answered as well.
    if (refusal) {
        loop_->post([weak = weak_from_this(), refusal] {
            if (auto self = weak.lock()) {
                self->finish({std::nullopt, refusal, false});
            }
        });
        return;
    }
    // waiting_ was empty above, so finish has already handled whatever the earlier worker
    // delivered.
    if (worker_) {
        worker_.reset(); // the previous transfer has ended; this only joins its thread
    }
    worker_ = std::make_unique<Worker>();
    const std::atomic<bool>* stopping = &worker_->stopping;
    // The thread gets its own copies of the address and timeout, and weak references, so a slow
    // transfer keeps neither the client nor the loop alive. The plain pointer to the flag stays
    // valid because Worker joins the thread before the flag goes.
    worker_->thread = std::thread([weak = weak_from_this(), loop = std::weak_ptr(loop_),
                                   address = *options_.address, timeout = settings_.fetchTimeout, stopping] {
        auto result = download(address, timeout, *stopping);
        if (auto target = loop.lock()) {
            // finish changes state that has no lock, so it must run on the loop and not here. If
            // the client is gone by then, the result is dropped and its completions are not
            // called.
            target->post([weak, result = std::move(result)]() mutable {
                if (auto self = weak.lock()) {
                    self->finish(std::move(result));
                }
            });
        }
    });
}

// Runs on the worker thread and uses no member of the object. The result holds either a body or an
// error, not both; its last field is true only when the service asked to wait.
HttpRemoteConfig::Download HttpRemoteConfig::download(const std::string& address, double timeout,
                                                      const std::atomic<bool>& stopping) {
    std::string problem;
    const CurlApi* api = CurlApi::get(problem);
    if (!api) {
        return {std::nullopt, problem, false};
    }
    CURL* curl = api->easyInit();
    if (!curl) {
        return {std::nullopt, "cannot start a transfer", false};
    }
    Transfer transfer;
    transfer.stopping = &stopping;
    char message[CURL_ERROR_SIZE] = {};
    const auto milliseconds = static_cast<long>(std::lround(timeout * 1000));
    api->easySetopt(curl, CURLOPT_URL, address.c_str());
    // The same schemes that fetchAndActivate lets through.
    api->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A redirect may never lead to a local file.
    api->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    api->easySetopt(curl, CURLOPT_TIMEOUT_MS, milliseconds);
    // Connecting may take at most 15 s of the whole time: a timeout of 60 s gives 15000 here, one
    // of 5 s gives 5000.
    api->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(milliseconds, 15000L));
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable on a thread
    // beside others.
    api->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easySetopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    api->easySetopt(curl, CURLOPT_USERAGENT, "Pellwyn remote configuration");
    api->easySetopt(curl, CURLOPT_WRITEFUNCTION, receive);
    api->easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls the progress function only while this option is 0; without it, destroying the
    // client would wait for the transfer to end by itself.
    api->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    api->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    api->easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
    api->easySetopt(curl, CURLOPT_ERRORBUFFER, message);
    const CURLcode code = api->easyPerform(curl);
    // A file address has no HTTP response, so the status stays 0 and passes both status checks
    // below.
    long status = 0;
    api->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    api->easyCleanup(curl);

    // Messages name what went wrong but never the address, which may carry an access token.
    if (transfer.tooLarge) {
        return {std::nullopt, "the remote configuration is larger than 1 MiB", false};
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        return {std::nullopt, "the remote configuration did not arrive within " + seconds(timeout) + " s",
                false};
    }
    // A transfer stopped by progress ends here as well, but its message reaches nobody, since the
    // client is already being destroyed. The error buffer may be left empty, hence the general
    // text for the code.
    if (code != CURLE_OK) {
        const std::string detail = message[0] ? message : api->easyStrerror(code);
        return {std::nullopt, "cannot fetch the remote configuration: " + detail, false};
    }
    if (status == 429) {
        return {std::nullopt, "the remote configuration service asks to wait (HTTP 429)", true};
    }
    // libcurl counts an HTTP error page as a completed transfer; without this check the page would
    // go on to be parsed as configuration.
    if (status >= 400) {
        return {std::nullopt, "the remote configuration service answered HTTP " + std::to_string(status),
                false};
    }
    return {std::move(transfer.body), std::nullopt, false};
}

// Turns the top level of the document into text values: {"a": "x", "b": true, "c": null} gives a
// as x and b as true and leaves c out, so c falls back to its default. With an error, values is
// empty.
HttpRemoteConfig::Parsed HttpRemoteConfig::parse(const std::string& document) {
    Parsed parsed;
    json root;
    try {
        root = platform::JsonReading::read(document);
    } catch (const platform::JsonReading::Error& error) {
        parsed.error = std::string("the remote configuration is not JSON: ") + error.what();
        return parsed;
    }
    if (!root.is_object()) {
        parsed.error = "the remote configuration is not a JSON object";
        return parsed;
    }
    for (const auto& [key, value] : root.items()) {
        // Strings are taken as they are, since dump would put quotes around them and escape
        // characters.
        if (value.is_string()) {
            parsed.values[key] = value.get<std::string>();
        } else if (!value.is_null()) {
            // Numbers and Booleans keep their JSON spelling; lists and objects their JSON text.
            parsed.values[key] = value.dump();
        }
    }
    return parsed;
}

// The common end of refused and downloaded fetches, run on the loop. State is updated and saved
// before answer is called, so a completion already sees the new values.
void HttpRemoteConfig::finish(Download download) {
    std::optional<std::string> error = download.error;
    std::map<std::string, std::string> values;
    // A body that does not parse becomes an error here and goes the way of a failed transfer, so a
    // broken document cannot replace values that work.
    if (!error) {
        auto parsed = parse(download.body.value_or(""));
        error = parsed.error;
        values = std::move(parsed.values);
    }
    if (error) {
        // Told once until the failure changes or a fetch succeeds: every activation fetches again. With no
        // address there is nothing to fetch, and nothing went wrong.
        if (options_.address && !options_.address->empty() && error != lastReportedError_) {
            platform::Diagnostics::report("remote configuration not fetched",
                                          *error + "; the values in use stay");
            lastReportedError_ = error;
        }
        const auto status =
            download.throttled ? RemoteConfigFetchStatus::throttled : RemoteConfigFetchStatus::failure;
        // Without an address every launch fails alike: what is stored already says so.
        if (std::exchange(lastStatus_, status) != status) {
            save();
        }
        answer(RemoteConfigFetchAndActivateStatus::error, error);
        return;
    }
    // The whole set is replaced, not merged: a key missing from the new document goes back to its
    // default.
    active_ = std::move(values);
    lastReportedError_.reset();
    lastStatus_ = RemoteConfigFetchStatus::success;
    // Only a success moves this time, so a failed fetch does not hold off the next attempt.
    lastSuccess_ = options_.wallClock();
    save();
    answer(RemoteConfigFetchAndActivateStatus::successFetchedFromRemote, std::nullopt);
}

void HttpRemoteConfig::answer(RemoteConfigFetchAndActivateStatus status, std::optional<std::string> error) {
    // The list is taken out and left empty before any completion runs. One that calls
    // fetchAndActivate then starts a new fetch, where it would otherwise join the one just
    // finished and change the list during the loop.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& completion : waiting) {
        if (completion) {
            completion(status, error);
        }
    }
}

// Writes the layout that decode reads. lastSuccess is left out until a fetch has succeeded, so
// decode treats it as optional while the other two keys are required.
std::string HttpRemoteConfig::encode(const Stored& stored) {
    json root{{"active", stored.active}, {"lastFetchStatus", fetchStatusText(stored.lastFetchStatus)}};
    if (stored.lastSuccess) {
        root["lastSuccess"] = *stored.lastSuccess;
    }
    return root.dump(2) + "\n";
}

// Missing keys and values of the wrong type make the JSON library throw, and the checks here throw
// too, so the single catch covers them all. The caller gets a complete Stored, or nothing and the
// reason in problem.
std::optional<HttpRemoteConfig::Stored> HttpRemoteConfig::decode(const std::string& text,
                                                                 std::string& problem) {
    try {
        const json root = platform::JsonReading::read(text);
        if (!root.is_object()) {
            throw std::runtime_error("not a JSON object");
        }
        Stored stored;
        const json& active = root.at("active");
        if (!active.is_object()) {
            throw std::runtime_error("\"active\" is not an object");
        }
        for (const auto& [key, value] : active.items()) {
            // Throws when the value is not text, which rejects the whole file; encode writes text
            // only.
            stored.active[key] = value.get<std::string>();
        }
        const auto status = fetchStatusNamed(root.at("lastFetchStatus").get<std::string>());
        if (!status) {
            throw std::runtime_error("unknown fetch status");
        }
        stored.lastFetchStatus = *status;
        if (const auto found = root.find("lastSuccess"); found != root.end()) {
            stored.lastSuccess = found->get<double>();
        }
        return stored;
    } catch (const std::exception& error) {
        problem = error.what();
        return std::nullopt;
    }
}

void HttpRemoteConfig::load() {
    // Read whole or not at all. Starting over only costs a fetch, but the file is kept for a person to look
    // at; where it cannot be kept, it is never saved over.
    std::optional<Stored> stored;
    const auto reading =
        platform::SetAsideCopies(options_.wallClock)
            .readOrKeep(options_.file,
                        "stored remote configuration " + options_.file.string() +
                            " unreadable, starting over",
                        [&stored](const std::string& text, std::vector<std::string>& problems) {
                            // The result leaves the callback through stored; text that does not
                            // decode leaves it empty and adds the reason to problems.
                            std::string problem;
                            stored = decode(text, problem);
                            if (!stored) {
                                problems.push_back(problem);
                            }
                        });
    // Set before the early return, because it matters most when nothing could be read.
    neverSave_ = !reading.maySaveOver();
    if (!stored) {
        return;
    }
    active_ = stored->active;
    lastStatus_ = stored->lastFetchStatus;
    // Carries the minimum interval over a restart: a success 10 minutes before the program was
    // started again still counts.
    lastSuccess_ = stored->lastSuccess;
}

void HttpRemoteConfig::save() const {
    // With an empty path the values last only as long as this object.
    if (options_.file.empty() || neverSave_) {
        return;
    }
    // A failed save is reported and nothing more: the values stay in use in memory, and the next
    // save tries again.
    if (auto failure = platform::FileSystem::writeAtomically(options_.file,
                                                             encode({active_, lastStatus_, lastSuccess_}))) {
        platform::Diagnostics::report("cannot save the remote configuration", *failure);
    }
}

} // namespace sdk
