/*
 * Holds the API key and the opt-in state, and sends every call through note, which adds it to the
 * list in memory and, if a path was given, to a JSON-lines log. A launch counts as reported only
 * when a key is set and optIn has come before connect.
 */
#include "Platform/Sdk/RecordingAttributionSdk.hpp"

#include "Platform/Core/FileSystem.hpp"

#include <nlohmann/json.hpp>

namespace sdk {

namespace {

const char* callName(RecordingAttributionSdk::Call call) {
    switch (call) {
    case RecordingAttributionSdk::Call::configure:
        return "configure";
    case RecordingAttributionSdk::Call::optIn:
        return "optIn";
    case RecordingAttributionSdk::Call::optOut:
        return "optOut";
    case RecordingAttributionSdk::Call::connect:
        // Leaves the switch for the return below, so the function returns a name on every path.
        break;
    }
    return "connect";
}

} // namespace

RecordingAttributionSdk::RecordingAttributionSdk(std::optional<std::filesystem::path> log) {
    if (log) {
        log_ = std::make_unique<JsonLinesFile>(std::move(*log));
    }
}

std::filesystem::path RecordingAttributionSdk::standardLogPath() {
    return platform::FileSystem::stateDirectory() / "attribution.jsonl";
}

void RecordingAttributionSdk::note(Call call, const char* outcome) {
    calls_.push_back(call);
    if (log_) {
        nlohmann::json record{{"call", callName(call)}};
        // The outcome goes to the log alone; calls_ keeps just the kind of call. optIn and optOut
        // pass none, so their records have no outcome field.
        if (outcome) {
            record["outcome"] = outcome;
        }
        log_->append(record);
    }
}

void RecordingAttributionSdk::configure(const std::string& apiKey) {
    apiKey_ = apiKey;
    // Whether a key was given, never the key itself.
    note(Call::configure, apiKey_.empty() ? "no API key" : "API key set");
}

void RecordingAttributionSdk::optIn() {
    optedIn_ = true;
    note(Call::optIn);
}

void RecordingAttributionSdk::optOut() {
    optedIn_ = false;
    note(Call::optOut);
}

void RecordingAttributionSdk::connect() {
    const char* outcome = "launch reported";
    // The key is checked first, so a connect with neither key nor opt-in is logged as lacking the
    // key.
    if (apiKey_.empty()) {
        outcome = "not reported: no API key";
    } else if (!optedIn_) {
        outcome = "not reported: opted out";
    } else {
        // Stays true from here on: a later optOut or failed connect does not reset it.
        connected_ = true;
    }
    note(Call::connect, outcome);
}

} // namespace sdk
