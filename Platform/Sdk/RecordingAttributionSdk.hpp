// The attribution service of this machine: records the calls it gets (never the key), in memory and in an
// optional JSON-lines log.
#pragma once

#include "Platform/Sdk/AttributionSdk.hpp"
#include "Platform/Sdk/JsonLinesFile.hpp"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace sdk {

class RecordingAttributionSdk final : public AttributionSdk {
public:
    enum class Call { configure, optIn, optOut, connect };

    explicit RecordingAttributionSdk(std::optional<std::filesystem::path> log = std::nullopt);
    // attribution.jsonl in the state folder.
    static std::filesystem::path standardLogPath();

    void configure(const std::string& apiKey) override;
    void optIn() override;
    void optOut() override;
    void connect() override;

    const std::vector<Call>& calls() const { return calls_; }
    bool hasApiKey() const { return !apiKey_.empty(); }
    // Compares without ever handing the key out.
    bool usesApiKey(std::string_view key) const { return !apiKey_.empty() && apiKey_ == key; }
    bool isOptedIn() const { return optedIn_; }
    // A launch was reported: connect came while opted in with a key.
    bool isConnected() const { return connected_; }

private:
    void note(Call call, const char* outcome = nullptr);

    std::unique_ptr<JsonLinesFile> log_;
    std::string apiKey_;
    std::vector<Call> calls_;
    bool optedIn_ = false;
    bool connected_ = false;
};

} // namespace sdk
