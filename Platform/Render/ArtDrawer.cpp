/*
 * Runs the helper process over a socket pair and trades one request for one answer at a time. Both
 * ask and start go through running, which spawns the helper and a watcher thread that closes it
 * once no request has come for the idle time. A failed start or exchange sets fallenBack_, after
 * which no helper is started again. The mutex guards the helper, the time of the last request and
 * the flags; ask holds it through the whole exchange, so requests from several threads take turns.
 */
#include "Platform/Render/ArtDrawer.hpp"

#include "Platform/Core/Diagnostics.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ui {

namespace {

using ArtClock = std::chrono::steady_clock;

// Waits until `socket` is ready for `events` (or has hung up, which the next call reports); false at the
// deadline.
bool artAwait(int socket, short events, ArtClock::time_point deadline) {
    for (;;) {
        // Worked out anew each round, so interrupted waits do not stretch the deadline. Rounding
        // up makes 0.3 ms left a wait of 1 ms rather than a busy loop of zero waits; past the
        // deadline the clamp gives one last look without waiting.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - ArtClock::now()).count();
        pollfd entry{socket, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(std::clamp<long long>(left, 0, INT_MAX)));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

// Sends first and waits only when the socket's buffer is full. The problem is worded to follow
// "the art drawer " in the reason that ask builds.
bool artSendAll(int socket, std::string_view bytes, ArtClock::time_point deadline, std::string& problem) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL: a helper that has gone gives EPIPE, not a SIGPIPE that would end the game.
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!artAwait(socket, POLLOUT, deadline)) {
                problem = "did not take the request in time";
                return false;
            }
        } else {
            problem = std::string("could not be sent the request (") + std::strerror(errno) + ")";
            return false;
        }
    }
    return true;
}

// Fills the whole buffer or fails, however the bytes are split on the way. A size of zero succeeds
// without touching the socket.
bool artReceive(int socket, void* into, std::size_t size, ArtClock::time_point deadline,
                std::string& problem) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        // MSG_DONTWAIT keeps the waiting in artAwait, where the deadline applies; a blocking recv
        // could hang with the helper.
        const ssize_t got = ::recv(socket, at, size, MSG_DONTWAIT);
        if (got > 0) {
            at += got;
            size -= static_cast<std::size_t>(got);
        } else if (got == 0) {
            problem = "closed before answering";
            return false;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!artAwait(socket, POLLIN, deadline)) {
                problem = "did not answer in time";
                return false;
            }
        } else {
            problem = std::string("could not be read (") + std::strerror(errno) + ")";
            return false;
        }
    }
    return true;
}

// The helper with one end of a socket pair as its input and output; its error output stays the game's. It
// inherits no other file of the game, and a write to a game that has gone ends it.
bool startArtHelper(const std::filesystem::path& program, pid_t& pid, int& socket, std::string& problem) {
    // The game keeps ends[0] and the helper gets ends[1]. The game closes its own copy of ends[1]
    // after the spawn; while it stayed open, the helper's death would not show as the end of the
    // stream.
    int ends[2];
    // Close-on-exec keeps the game's end out of other programs it starts, where a stray copy would
    // stop the helper from seeing its input close. The copies made by dup2 below do not carry the
    // flag, so they survive into the helper.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        problem = std::string("no socket for the art drawer (") + std::strerror(errno) + ")";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    // Must come after the two dup2 actions, as it also closes the helper's copy of ends[1].
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    // The same set serves twice: empty here, so the helper blocks no signals, then holding SIGPIPE
    // as the signal to reset. Blocked and ignored signals would otherwise pass on to the new
    // program.
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const std::string path = program.string();
    std::string name = ArtDrawer::programName;
    char* arguments[] = {name.data(), nullptr};
    const int status = ::posix_spawn(&pid, path.c_str(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    // posix_spawn returns its error number instead of setting errno.
    if (status != 0) {
        ::close(ends[0]);
        problem = "cannot start the art drawer " + path + " (" + std::strerror(status) + ")";
        return false;
    }
    socket = ends[0];
    return true;
}

// Closes the helper's input, which ends it, and reaps it: killed at once when `now`, else after a grace of
// a second. Says how it ended.
std::string endArtHelper(pid_t pid, int socket, bool now) {
    ::close(socket);
    if (now) {
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    for (int waited = 0;;) {
        // When killing, this blocks until the process is gone; in the grace period it only looks,
        // and returns 0 while the helper still runs.
        const pid_t reaped = ::waitpid(pid, &status, now ? 0 : WNOHANG);
        if (reaped == pid) {
            break;
        }
        // There is no such child to wait for any more, for instance because the process ignores
        // SIGCHLD, so its status is lost.
        if (reaped < 0 && errno != EINTR) {
            return "it was reaped elsewhere";
        }
        if (reaped == 0) {
            // It ends within a millisecond or two of its input closing.
            constexpr int graceMilliseconds = 1000;
            if (++waited >= graceMilliseconds) {
                ::kill(pid, SIGKILL);
                // The next round then waits without polling, so the killed helper is reaped and
                // leaves no zombie.
                now = true;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    if (WIFSIGNALED(status)) {
        return "it ended by signal " + std::to_string(WTERMSIG(status));
    }
    return "it exited with status " + std::to_string(WEXITSTATUS(status));
}

} // namespace

std::filesystem::path ArtDrawer::besideThisProgram() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path() / programName;
}

ArtDrawer::ArtDrawer(std::filesystem::path program) : ArtDrawer(std::move(program), Timing{}) {}

ArtDrawer::ArtDrawer(std::filesystem::path program, Timing timing)
    : program_(std::move(program)), timing_(timing) {}

// Takes the helper out under the lock, so the watcher cannot close it too, then wakes and joins
// the watcher. If the watcher had already taken an idle helper, the join waits until that one is
// closed. No other call may be under way by then.
ArtDrawer::~ArtDrawer() {
    std::optional<Helper> running;
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        running.swap(helper_);
    }
    changed_.notify_all();
    if (idleWatch_.joinable()) {
        idleWatch_.join();
    }
    if (running) {
        endArtHelper(running->pid, running->socket, false);
    }
}

void ArtDrawer::start() {
    std::unique_lock lock(mutex_);
    running(lock);
}

// May let go of the lock for a while, so callers must not rely on anything they read from the
// guarded state before the call.
bool ArtDrawer::running(std::unique_lock<std::mutex>& lock) {
    // A watcher that has ended still has to be joined: assigning a new thread over a joinable one
    // ends the program.
    if (!helper_ && idleWatch_.joinable()) {
        // The watcher of the last helper has closed it, or is closing it; it ends without the lock.
        auto finished = std::move(idleWatch_);
        lock.unlock();
        finished.join();
        lock.lock();
    }
    // Checked after the join, since another thread may have fallen back or started a helper while
    // the lock was free.
    if (fallenBack_) {
        return false;
    }
    if (!helper_) {
        Helper started;
        std::string problem;
        if (!startArtHelper(program_, started.pid, started.socket, problem)) {
            fallBack(problem);
            return false;
        }
        helper_ = started;
        // Its idle spell counts from its start: a helper started ahead of its first request is kept for it.
        lastRequest_ = ArtClock::now();
        // The watcher first needs the mutex, which the caller still holds, so it starts with
        // helper_ set.
        idleWatch_ = std::thread(&ArtDrawer::closeWhenIdle, this);
    }
    return true;
}

std::optional<ArtAnswer> ArtDrawer::ask(const ArtRequest& request) {
    // A request the helper cannot take does not count as a failure; later ones still go to it.
    if (!request.isSendable()) {
        return std::nullopt;
    }
    std::unique_lock lock(mutex_);
    if (!running(lock)) {
        return std::nullopt;
    }
    std::string problem;
    auto answer = exchange(request, problem);
    // Set after the exchange, so the idle time runs from the end of the answer. If the watcher's
    // wait runs out during a long exchange, it still needs the mutex and then sees this newer
    // time.
    lastRequest_ = ArtClock::now();
    if (!answer) {
        // The helper may hang or the stream may be out of step, so it is killed rather than given
        // the grace period. A helper that hangs gives "the art drawer did not answer in time (it
        // ended by signal 9)"; one that had already exited keeps its own status.
        const Helper failed = *helper_;
        helper_.reset();
        const auto ending = endArtHelper(failed.pid, failed.socket, true);
        const auto reason = "the art drawer " + problem + " (" + ending + ")";
        fallBack(reason);
        answer = ArtAnswer{ArtAnswer::Refusal{reason}};
    }
    lock.unlock();
    // Wakes the watcher; after a failure it finds no helper and ends, ready to be joined.
    changed_.notify_all();
    return answer;
}

std::optional<ArtAnswer> ArtDrawer::exchange(const ArtRequest& request, std::string& problem) {
    const int socket = helper_->socket;
    // One deadline covers sending and all the reads of the answer, so a helper that trickles bytes
    // gets no extra time.
    const auto deadline = ArtClock::now() + timing_.answer;
    if (!artSendAll(socket, request.encode(), deadline, problem)) {
        return std::nullopt;
    }
    std::string transport;
    const ArtReader reader = [&](void* into, std::size_t size) {
        return artReceive(socket, into, size, deadline, transport);
    };
    std::string unsound;
    auto answer = ArtAnswer::read(reader, request, unsound);
    if (!answer) {
        // A socket failure also makes the parser report an answer that ended early, so the
        // socket's own cause is preferred when there is one.
        problem = transport.empty() ? "answered unsoundly: " + unsound : transport;
    }
    return answer;
}

// Call with the mutex held; nothing in this class clears the flag again.
void ArtDrawer::fallBack(const std::string& reason) {
    fallenBack_ = true;
    platform::Diagnostics::report("drawing art in this process", reason);
}

void ArtDrawer::closeWhenIdle() {
    std::unique_lock lock(mutex_);
    while (helper_ && !closing_) {
        // With an idle time of 2 s, a request ending at 10 s makes the helper due at 12 s. If
        // another ends at 11.5 s, the wake at 12 s finds it due at 13.5 s and waits on.
        const auto due = lastRequest_ + timing_.idle;
        if (ArtClock::now() >= due) {
            // Taken out under the lock but closed without it, so the state can be read during the
            // grace period. A new request joins this thread in running before it starts another
            // helper.
            const Helper idle = *helper_;
            helper_.reset();
            lock.unlock();
            endArtHelper(idle.pid, idle.socket, false);
            return;
        }
        changed_.wait_until(lock, due);
    }
}

// Waits while an exchange is under way, and the process may have ended by the time the caller uses
// its number.
std::optional<pid_t> ArtDrawer::helper() const {
    std::lock_guard lock(mutex_);
    return helper_ ? std::optional(helper_->pid) : std::nullopt;
}

bool ArtDrawer::hasFallenBack() const {
    std::lock_guard lock(mutex_);
    return fallenBack_;
}

} // namespace ui
