// Vector art drawn in a short-lived helper process, so that the vector renderer's libraries (cairo, pango,
// glib and more, which can never be unloaded) leave memory with it. The helper starts on the first request,
// closes after a short spell without requests and starts again when needed; once it fails, the art is
// drawn in this process for the rest of the run.
#pragma once

#include "Platform/Render/ArtAnswer.hpp"
#include "Platform/Render/ArtRequest.hpp"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>

namespace ui {

class ArtDrawer {
public:
    struct Timing {
        // The longest a request may take, from sending it to the last byte of its answer.
        std::chrono::milliseconds answer{5000};
        // The helper is closed after this long without requests: art drawn in one burst shares one start.
        std::chrono::milliseconds idle{2000};
    };

    // The file name of the helper, built beside the game.
    static constexpr const char* programName = "pellwyn_art_drawer";
    // The helper beside this process's own executable.
    static std::filesystem::path besideThisProgram();

    explicit ArtDrawer(std::filesystem::path program);
    ArtDrawer(std::filesystem::path program, Timing timing);
    ~ArtDrawer();
    ArtDrawer(const ArtDrawer&) = delete;
    ArtDrawer& operator=(const ArtDrawer&) = delete;

    // The helper's answer; nothing when this process is to draw it instead: the helper cannot be started,
    // has failed earlier in the run, or the request is beyond what it takes. A helper that dies, hangs or
    // answers unsoundly gives a refusal saying so and is not asked again.
    std::optional<ArtAnswer> ask(const ArtRequest& request);

    // Starts the helper now, unless one runs or this process draws: its libraries load while the caller goes
    // on, ready for requests that are sure to come.
    void start();

    // The helper's process while one runs.
    std::optional<pid_t> helper() const;
    // Whether the art is drawn in this process from now on.
    bool hasFallenBack() const;

private:
    struct Helper {
        pid_t pid = -1;
        int socket = -1;
    };

    // Whether a helper runs, started now if needed; false once this process draws. Takes `lock` held.
    bool running(std::unique_lock<std::mutex>& lock);
    std::optional<ArtAnswer> exchange(const ArtRequest& request, std::string& problem);
    void fallBack(const std::string& reason);
    void closeWhenIdle();

    std::filesystem::path program_;
    Timing timing_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Helper> helper_;
    std::chrono::steady_clock::time_point lastRequest_;
    bool fallenBack_ = false;
    bool closing_ = false;
    // Runs while a helper does, to close it when idle.
    std::thread idleWatch_;
};

} // namespace ui
