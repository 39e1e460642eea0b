/*
 * Decides which links may leave the program and starts desktop tools to open them or to ask about
 * their handlers. A link passes through canOpen, which by default relies on the static scheme and
 * isOpenable checks, before an opener acts on it. SystemUrlOpener::open starts its tool and
 * returns without waiting for it, while SystemUrlOpener::hasHandler blocks until its tool has
 * answered and ended. RecordingUrlOpener applies the same link check but starts no process.
 */
#include "Platform/Core/UrlOpener.hpp"

#include "Platform/Core/Diagnostics.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

std::optional<std::string> UrlOpener::scheme(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) {
        return std::nullopt;
    }
    std::string result = url.substr(0, colon);
    // RFC 3986: a letter, then letters, digits, "+", "-" or ".".
    if (!std::isalpha(static_cast<unsigned char>(result[0]))) {
        return std::nullopt;
    }
    for (char& c : result) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') {
            return std::nullopt;
        }
        c = static_cast<char>(std::tolower(u));
    }
    return result;
}

bool UrlOpener::isOpenable(const std::string& url) {
    const auto found = scheme(url);
    if (!found || (*found != "http" && *found != "https" && *found != "mailto")) {
        return false;
    }
    // Refuses a bare scheme: "mailto:" has 7 characters, which is not more than 6 + 1.
    if (url.size() <= found->size() + 1) {
        return false;
    }
    // Control characters never belong in a link handed to another program.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
}

bool SystemUrlOpener::open(const std::string& url) {
    if (!canOpen(url)) {
        Diagnostics::report("cannot open link", url);
        return false;
    }
    std::string program = "xdg-open";
    // posix_spawnp takes non-const pointers but does not change the strings; the closing null
    // marks the end of the arguments.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    const int status = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (status != 0) {
        Diagnostics::report("cannot open link", "xdg-open could not be started");
        return false;
    }
    // Reap the handler off the main thread: a slow desktop must not stall the game.
    std::thread([child] {
        int childStatus = 0;
        // A signal can interrupt the wait, so it is repeated; without a completed wait the ended
        // child would remain as a zombie.
        while (waitpid(child, &childStatus, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) {
            Diagnostics::report("cannot open link", "no handler took it");
        }
    }).detach();
    // True means only that xdg-open started; a later failure shows up in the diagnostics alone.
    return true;
}

bool SystemUrlOpener::hasHandler(const std::string& name) const {
    // The scheme becomes part of an argument: only a well-formed scheme is asked about.
    const auto found = scheme(name + ":x");
    // Comparing with the whole name also refuses upper case and embedded colons: "a:b" yields the
    // scheme "a", which differs.
    if (!found || *found != name) {
        return false;
    }
    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the started program; the copy that
    // adddup2 puts on standard output does not carry the flag and stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-mime", query = "query", which = "default", type = "x-scheme-handler/" + name;
    std::vector<char*> argv{program.data(), query.data(), which.data(), type.data(), nullptr};
    pid_t child = 0;
    const int status = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading, or read would never report the end of
    // the output.
    close(fds[1]);
    std::string output;
    if (status == 0) {
        char buffer[256];
        ssize_t count = 0;
        while ((count = read(fds[0], buffer, sizeof buffer)) != 0) {
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                break;
            }
            output.append(buffer, static_cast<std::size_t>(count));
        }
    }
    // Closed before the wait: if reading stopped on an error, a child still writing then fails
    // instead of blocking on a full pipe.
    close(fds[0]);
    if (status != 0) {
        return false;
    }
    int childStatus = 0;
    while (waitpid(child, &childStatus, 0) < 0 && errno == EINTR) {
    }
    // A successful exit with a blank answer still means that no default program was named.
    const bool named = std::any_of(output.begin(), output.end(),
                                   [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
    return WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0 && named;
}

// A scheme counts as handled unless it is listed, even one that canOpen would refuse.
bool RecordingUrlOpener::hasHandler(const std::string& scheme) const {
    return !schemesWithoutHandler.contains(scheme);
}

bool RecordingUrlOpener::open(const std::string& url) {
    if (!canOpen(url)) {
        return false;
    }
    // Refused links are not recorded, and schemesWithoutHandler plays no part in this decision.
    opened.push_back(url);
    return true;
}

} // namespace platform
