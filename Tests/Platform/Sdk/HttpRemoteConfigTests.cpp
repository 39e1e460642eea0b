/*
 * Checks how remote configuration text is parsed, fetched, stored and read back as typed values.
 * The fixture gives its clients one store file, one run loop and a wall clock that tests move by
 * hand, so making a second client on the same fixture plays the part of a relaunch. Sources are
 * local files or a small loopback server on its own thread. A fetch answers later through the run
 * loop, so a test has to run the loop before it can look at the result. Failures must leave the
 * active values in place and put their status in the store.
 */
#include "Platform/Core/Clock.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/HttpRemoteConfig.hpp"
#include "Platform/Sdk/RemoteConfigValue.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/FileIdentity.hpp"
#include "Tests/Support/Platform/FileThatCannotBeKept.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using platform::RunLoop;
using platform::testing::CapturedReports;
using platform::testing::FileThatCannotBeKept;
using platform::testing::ScratchFolder;
using sdk::HttpRemoteConfig;
using sdk::RemoteConfigFetchAndActivateStatus;
using sdk::RemoteConfigFetchStatus;
using sdk::RemoteConfigSource;
using sdk::RemoteConfigValue;

namespace {

// Answers every connection on 127.0.0.1 with one canned HTTP response, or holds it open unanswered.
class CannedServer {
public:
    // The port is left at zero, so the system picks a free one and getsockname reads it back for
    // address(). The thread starts last, when the socket already listens and the other members are
    // set, so a client can connect as soon as the constructor returns.
    explicit CannedServer(std::string response, bool answers = true)
        : response_(std::move(response)), answers_(answers) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socket_, 8);
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters. The flag is set first, then shutting the listening socket down wakes a
    // thread blocked in accept on Linux, which makes serve() return. Held clients are closed after
    // the join, because until then the thread may still add to held_, which has no lock.
    ~CannedServer() {
        stopping_ = true;
        ::shutdown(socket_, SHUT_RDWR);
        ::close(socket_);
        thread_.join();
        for (int client : held_) {
            ::close(client);
        }
    }
    std::string address(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int connections() const { return connections_; }

private:
    // Handles one connection at a time. The request is read but not looked at, so the same
    // response goes out whatever the path. MSG_NOSIGNAL turns a client that has already hung up
    // into a failed send instead of a SIGPIPE that would end the test process.
    void serve() {
        while (!stopping_) {
            const int client = ::accept(socket_, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            ++connections_;
            char request[4096];
            (void)::recv(client, request, sizeof request, 0);
            if (!answers_) {
                // The socket stays open on purpose: closing it would end the client's wait at
                // once, and the timeout would not be tested.
                held_.push_back(client);
                continue;
            }
            (void)::send(client, response_.data(), response_.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    std::string response_;
    bool answers_;
    int socket_ = -1;
    int port_ = 0;
    // This flag and the counter are atomic because the test thread and the serving thread both use
    // them while the server runs.
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::vector<int> held_;
    std::thread thread_;
};

// The extra text must be made of whole header lines, each ending in \r\n, because the blank line
// that ends the headers follows it directly. Content-Length is taken from the body, so "{}" is
// announced as 2 bytes.
std::string httpResponse(int status, const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 " + std::to_string(status) +
           " Status\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

struct Outcome {
    RemoteConfigFetchAndActivateStatus status;
    std::optional<std::string> error;
};

// A client on a real-time run loop (its worker thread runs in real time) with a wall clock tests move.
struct Fixture {
    // Clients made by one fixture share the store file, so a later one starts from what an earlier
    // one saved. The clock lambda reads wallTime through this, so the fixture has to stay in place
    // for as long as its clients ask the time. No address is a valid choice and makes fetches
    // fail.
    std::shared_ptr<HttpRemoteConfig> make(std::optional<std::string> address) {
        HttpRemoteConfig::Options options;
        options.address = std::move(address);
        options.file = folder / fileName;
        options.wallClock = [this] { return wallTime; };
        return HttpRemoteConfig::make(std::move(options), loop);
    }

    // Waits for the answer, which comes from another thread; the wait is for the event, not a duration.
    Outcome fetch(HttpRemoteConfig& config) {
        std::optional<Outcome> outcome;
        config.fetchAndActivate(
            [&](RemoteConfigFetchAndActivateStatus status, std::optional<std::string> error) {
                outcome = Outcome{status, error};
            });
        // Callers may rely on the callback coming after fetchAndActivate has returned, so an
        // answer must not be there yet.
        EXPECT_FALSE(outcome) << "answered inside the call";
        // The 60 seconds are a limit for a broken run; the loop stops as soon as the outcome is
        // set.
        EXPECT_TRUE(loop->runUntil([&] { return outcome.has_value(); }, 60.0));
        return outcome.value_or(Outcome{RemoteConfigFetchAndActivateStatus::error, "no answer"});
    }

    ScratchFolder folder{"pellwyn-remote"};
    std::string fileName = "remote-config.json";
    // The loop follows real time, apart from wallTime: moving wallTime ages a fetch but does not
    // hurry the loop.
    std::shared_ptr<RunLoop> loop = RunLoop::make(std::make_shared<platform::SystemClock>());
    double wallTime = 1'700'000'000.0;
};

std::string fileAddress(const std::filesystem::path& path) {
    return "file://" + path.string();
}

} // namespace

TEST(RemoteConfigValue, ReadsTextAsNumbersAndBooleansOnlyWhenItIsOne) {
    struct Case {
        std::optional<std::string> text;
        std::optional<double> number;
        std::optional<std::int64_t> integer;
        std::optional<bool> boolean;
    };
    // Text may count as several types or none: "1" is a number, an integer and true, while "3" is
    // no boolean. "4.0" and "1e3" are whole and so are integers; 1e300 is a number but too large
    // for 64 bits, and 1e999 is too large even for a double. The largest 64-bit integer rounds up
    // to 2^63 as a double, so its exact value cannot be had by casting numberValue().
    const std::vector<Case> table{
        {"3", 3.0, 3, std::nullopt},
        {" -2.5 ", -2.5, std::nullopt, std::nullopt},
        {"4.0", 4.0, 4, std::nullopt},
        {"1e3", 1000.0, 1000, std::nullopt},
        {"+7", 7.0, 7, std::nullopt},
        {"9223372036854775807", 9223372036854775807.0, INT64_MAX, std::nullopt},
        {"1e300", 1e300, std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"1", 1.0, 1, true},
        {"0", 0.0, 0, false},
        {"TRUE", std::nullopt, std::nullopt, true},
        {"no", std::nullopt, std::nullopt, false},
        {"maybe", std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.text.value_or("<none>"));
        const RemoteConfigValue value{row.text, RemoteConfigSource::remote};
        EXPECT_EQ(value.numberValue(), row.number);
        EXPECT_EQ(value.integerValue(), row.integer);
        EXPECT_EQ(value.boolValue(), row.boolean);
    }
}

TEST(HttpRemoteConfig, ParsesAJsonObjectOfKeysAndValues) {
    const auto parsed = HttpRemoteConfig::parse(
        R"({"keys_per_video": 3, "cooldown": 45.5, "show_banner": false, "name": "spring", "gone": null,
            "list": [1, 2]})");
    EXPECT_EQ(parsed.error, std::nullopt);
    // Values are kept as text: strings lose their quotes, other values become compact JSON, so [1,
    // 2] turns into [1,2]. The null entry leaves no key at all, which lets a default apply.
    EXPECT_EQ(parsed.values, (std::map<std::string, std::string>{{"keys_per_video", "3"},
                                                                 {"cooldown", "45.5"},
                                                                 {"show_banner", "false"},
                                                                 {"name", "spring"},
                                                                 {"list", "[1,2]"}}));
    // Under the size cap, but each would have cost a crash or a wrong value.
    const std::string deepArrays = "{\"k\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // These cover a top level that is no object, cut or empty text, very deep nesting, and numbers
    // out of range: 1e999 overflows a double, and the integer is one below the 64-bit minimum. The
    // last string is built with a length so that it goes on past its NUL; without one it would end
    // there and look like a complete object.
    for (const std::string& bad : {std::string("[1, 2]"), std::string("\"text\""), std::string("{\"cut\": "),
                                   std::string(), deepArrays, std::string(R"({"keys_per_video": 1e999})"),
                                   std::string(R"({"keys_per_video": -9223372036854775809})"),
                                   std::string("{\"show_banner\": true}\0{\"show_banner\": false}", 41)}) {
        SCOPED_TRACE(bad.substr(0, 40));
        EXPECT_TRUE(HttpRemoteConfig::parse(bad).error);
    }
}

TEST(HttpRemoteConfig, AFetchActivatesItsValuesAndTheNextLaunchStartsFromThem) {
    Fixture f;
    const auto file = f.folder.write("served.json", R"({"keys_per_video": "3", "show_banner": false})");
    auto config = f.make(fileAddress(file));
    config->setDefaults({{"keys_per_video", "5"}, {"keys_video_multiplier", "5"}});
    EXPECT_EQ(config->lastFetchStatus(), RemoteConfigFetchStatus::noFetchYet);
    EXPECT_EQ(config->configValue("keys_per_video"),
              (RemoteConfigValue{"5", RemoteConfigSource::defaultValue}));

    const auto outcome = f.fetch(*config);
    EXPECT_EQ(outcome.status, RemoteConfigFetchAndActivateStatus::successFetchedFromRemote);
    EXPECT_EQ(outcome.error, std::nullopt);
    EXPECT_EQ(config->lastFetchStatus(), RemoteConfigFetchStatus::success);
    // The fetched 3 now hides the default 5, while a key the server did not send still falls back
    // to its default and an unknown key has no source.
    EXPECT_EQ(config->configValue("keys_per_video"), (RemoteConfigValue{"3", RemoteConfigSource::remote}));
    EXPECT_EQ(config->configValue("show_banner").boolValue(), false);
    EXPECT_EQ(config->configValue("keys_video_multiplier").source, RemoteConfigSource::defaultValue);
    EXPECT_EQ(config->configValue("unknown").source, RemoteConfigSource::none);

    // Neither defaults nor a fetch are given to this client, so its status and the value 3 can
    // only come from the store.
    auto relaunched = f.make(fileAddress(file));
    EXPECT_EQ(relaunched->lastFetchStatus(), RemoteConfigFetchStatus::success);
    EXPECT_EQ(relaunched->configValue("keys_per_video").text, "3");
}

TEST(HttpRemoteConfig, FetchesWithinTheMinimumIntervalAnswerFromTheLastFetch) {
    Fixture f;
    const auto file = f.folder.write("served.json", R"({"keys_per_video": 3})");
    auto config = f.make(fileAddress(file));
    // The first setting is the minimum interval between fetches in seconds, the second the timeout
    // of a fetch.
    config->setConfigSettings({3600.0, 10.0});
    EXPECT_EQ(f.fetch(*config).status, RemoteConfigFetchAndActivateStatus::successFetchedFromRemote);

    // The served value changes, so a fetch that went to the file too early would show 8 instead of
    // 3.
    f.folder.write("served.json", R"({"keys_per_video": 8})");
    f.wallTime += 3599.0;
    EXPECT_EQ(f.fetch(*config).status, RemoteConfigFetchAndActivateStatus::successUsingPreFetchedData);
    EXPECT_EQ(config->configValue("keys_per_video").text, "3");

    auto relaunched = f.make(fileAddress(file));
    relaunched->setConfigSettings({3600.0, 10.0});
    EXPECT_EQ(f.fetch(*relaunched).status, RemoteConfigFetchAndActivateStatus::successUsingPreFetchedData)
        << "the interval spans launches";

    // That makes 3601 seconds since the real fetch, one past the interval. The answers given at
    // 3599 must not have restarted it, or this fetch would still be too early.
    f.wallTime += 2.0;
    EXPECT_EQ(f.fetch(*config).status, RemoteConfigFetchAndActivateStatus::successFetchedFromRemote);
    EXPECT_EQ(config->configValue("keys_per_video").text, "8");
}

TEST(HttpRemoteConfig, FailuresExplainThemselvesAndKeepTheActiveValues) {
    Fixture f;
    const auto good = f.folder.write("good.json", R"({"keys_per_video": 3})");
    const auto notJson = f.folder.write("bad.json", "keys_per_video = 3");
    // The text around the padding adds 11 bytes, which takes the file just over the limit.
    const auto huge = f.folder.write(
        "huge.json", "{\"pad\": \"" + std::string(HttpRemoteConfig::maximumBytes, 'x') + "\"}");
    CannedServer missing(httpResponse(404, "{}"));
    CannedServer busy(httpResponse(429, "{}"));
    // The redirect leads to a file with good values, so following it would make the fetch succeed
    // and fail this row.
    CannedServer toFile(httpResponse(302, "", "Location: " + fileAddress(good) + "\r\n"));
    CannedServer silent("", false);

    struct Case {
        const char* name;
        std::optional<std::string> address;
        double timeout;
        const char* says;
        RemoteConfigFetchStatus status;
    };
    // Only HTTP 429 counts as throttled; the other rows are plain failures. The silent server gets
    // a timeout of 0.3 seconds, and the message has to name that figure.
    const std::vector<Case> table{
        {"no address", std::nullopt, 10.0, "no remote configuration address",
         RemoteConfigFetchStatus::failure},
        {"unsupported scheme", "ftp://example.invalid/config", 10.0, "must start with",
         RemoteConfigFetchStatus::failure},
        {"missing file", fileAddress(f.folder / "missing.json"), 10.0, "cannot fetch",
         RemoteConfigFetchStatus::failure},
        {"not JSON", fileAddress(notJson), 10.0, "not JSON", RemoteConfigFetchStatus::failure},
        {"too large", fileAddress(huge), 10.0, "larger than 1 MiB", RemoteConfigFetchStatus::failure},
        {"HTTP 404", missing.address(), 10.0, "HTTP 404", RemoteConfigFetchStatus::failure},
        {"HTTP 429", busy.address(), 10.0, "HTTP 429", RemoteConfigFetchStatus::throttled},
        {"redirect to a local file", toFile.address(), 10.0, "cannot fetch",
         RemoteConfigFetchStatus::failure},
        {"no answer in time", silent.address(), 0.3, "did not arrive within 0.3 s",
         RemoteConfigFetchStatus::failure},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // Removing the store keeps the previous row's status and values out of this one. One good
        // fetch then puts 3 in the store, so there is something for the failure to leave alone.
        std::filesystem::remove(f.folder / "remote-config.json");
        auto seeded = f.make(fileAddress(good));
        ASSERT_EQ(f.fetch(*seeded).status, RemoteConfigFetchAndActivateStatus::successFetchedFromRemote);

        auto config = f.make(row.address);
        // The wall clock has not moved since the seeding fetch, so the zero interval is needed to
        // make this client fetch again instead of answering from the store.
        config->setConfigSettings({0.0, row.timeout});
        const auto outcome = f.fetch(*config);
        EXPECT_EQ(outcome.status, RemoteConfigFetchAndActivateStatus::error);
        ASSERT_TRUE(outcome.error);
        EXPECT_NE(outcome.error->find(row.says), std::string::npos) << *outcome.error;
        if (row.address) {
            EXPECT_EQ(outcome.error->find(*row.address), std::string::npos)
                << "the address stays out of messages";
        }
        EXPECT_EQ(config->lastFetchStatus(), row.status);
        EXPECT_EQ(config->configValue("keys_per_video").text, "3") << "the last good values stay active";
        // A new client that has not fetched can know the status only from the store.
        EXPECT_EQ(f.make(row.address)->lastFetchStatus(), row.status) << "the status is kept";
    }
}

TEST(HttpRemoteConfig, AFailingFetchIsToldOnceUntilItSucceedsAndNoAddressIsNoFailure) {
    Fixture f;
    const auto file = f.folder / "config.json";
    CapturedReports reports(CapturedReports::quiet);
    // The temporary client lives to the end of the full expression, which includes the wait for
    // its answer. Having no address adds no report.
    f.fetch(*f.make(std::nullopt));
    auto config = f.make(fileAddress(file));
    f.fetch(*config);
    f.fetch(*config);
    f.folder.write("config.json", R"({"keys_per_video": 3})");
    EXPECT_EQ(f.fetch(*config).status, RemoteConfigFetchAndActivateStatus::successFetchedFromRemote);
    std::filesystem::remove(file);
    // A million seconds, over eleven days, puts the success above far enough back that this fetch
    // has to go to the missing file.
    f.wallTime += 1e6;
    f.fetch(*config);
    // The first report covers both failures before the success, and the second the failure after
    // it: a success makes the next failure worth telling again.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].message, "remote configuration not fetched");
    EXPECT_NE(reports[0].details.find("cannot fetch"), std::string::npos) << reports[0].details;
    EXPECT_NE(reports[0].details.find("the values in use stay"), std::string::npos) << reports[0].details;
    EXPECT_EQ(reports[1], reports[0]);
}

TEST(HttpRemoteConfig, AFailureLikeTheStoredOneLeavesTheStoreAloneAndASuccessIsStored) {
    Fixture f;
    const auto store = f.folder / "remote-config.json";
    // A write replaces the file by a rename: a new inode.
    using platform::testing::inodeOf;
    // The first failure creates the store; the same failure from a second client would change
    // nothing in it, so the inode must stay the same.
    f.fetch(*f.make(std::nullopt));
    const auto failed = inodeOf(store);
    ASSERT_NE(failed, 0u);
    f.fetch(*f.make(std::nullopt));
    EXPECT_EQ(inodeOf(store), failed);

    f.folder.write("config.json", R"({"keys_per_video": 3})");
    f.fetch(*f.make(fileAddress(f.folder / "config.json")));
    EXPECT_NE(inodeOf(store), failed);
    EXPECT_EQ(f.make(std::nullopt)->lastFetchStatus(), RemoteConfigFetchStatus::success);
}

TEST(HttpRemoteConfig, CallsDuringAFetchShareIt) {
    Fixture f;
    CannedServer server(httpResponse(200, R"({"keys_per_video": 4})"));
    auto config = f.make(server.address());
    // With no minimum interval, a single connection cannot be explained by later calls using
    // stored data: they have to join the fetch under way.
    config->setConfigSettings({0.0, 10.0});
    std::vector<RemoteConfigFetchAndActivateStatus> answers;
    for (int i = 0; i < 3; ++i) {
        config->fetchAndActivate([&](RemoteConfigFetchAndActivateStatus status, std::optional<std::string>) {
            answers.push_back(status);
        });
    }
    ASSERT_TRUE(f.loop->runUntil([&] { return answers.size() == 3; }, 60.0));
    EXPECT_EQ(answers, std::vector(3, RemoteConfigFetchAndActivateStatus::successFetchedFromRemote));
    EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(config->configValue("keys_per_video").text, "4");
}

TEST(HttpRemoteConfig, AnUnreadableStoreStartsOverWithAReportAndIsKeptOrNeverSavedOver) {
    struct Case {
        const char* name;
        std::string text;
        bool keepable;
    };
    // The first two texts are valid JSON of the wrong shape, the others are cut short. The success
    // status in the first two must not be picked up either: the store is dropped as a whole, so
    // the client reports that no fetch was made yet.
    const std::vector<Case> table{
        {"a value that is no text", R"({"active": {"a": 1}, "lastFetchStatus": "success"})", true},
        {"values that are no object", R"({"active": "a", "lastFetchStatus": "success"})", true},
        {"torn", R"({"active": {"a": "1"}, "lastFetchSt)", true},
        {"torn, and no copy can be made", R"({"active": {"a": "1"}, "lastFetchSt)", false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        Fixture f;
        if (!row.keepable) {
            // Name and time are set before the file is written and the client made, since both use
            // them.
            f.fileName = FileThatCannotBeKept::name();
            f.wallTime = FileThatCannotBeKept::wallTime;
        }
        const auto file = f.folder.write(f.fileName, row.text);
        // Loading the store is what reports the damage, so capturing has to begin before make().
        CapturedReports reports(CapturedReports::quiet);
        auto config = f.make(std::nullopt);
        EXPECT_EQ(config->lastFetchStatus(), RemoteConfigFetchStatus::noFetchYet);
        EXPECT_EQ(config->configValue("a").source, RemoteConfigSource::none);
        ASSERT_EQ(reports.size(), 1u);
        // The copy's name ends in the wall time in whole seconds, so remote-config.json is kept as
        // remote-config.json.corrupt-1700000000.
        const auto kept = f.folder / (f.fileName + ".corrupt-1700000000");
        EXPECT_NE(
            reports[0].details.find(row.keepable ? "kept as " + kept.string() : "no copy could be made"),
            std::string::npos)
            << reports[0].details;

        // A failed fetch is stored over a file that was kept, and leaves one that was not as it was.
        f.fetch(*config);
        EXPECT_EQ(config->lastFetchStatus(), RemoteConfigFetchStatus::failure);
        if (row.keepable) {
            EXPECT_EQ(platform::FileSystem::read(kept), row.text);
            EXPECT_EQ(f.make(std::nullopt)->lastFetchStatus(), RemoteConfigFetchStatus::failure);
        } else {
            // The damaged text exists nowhere else in this case, so saving the failure over it
            // would destroy it.
            EXPECT_EQ(platform::FileSystem::read(file), row.text);
        }
    }
}
