// Where the platform layer reports what went wrong without stopping: stderr, plus an optional sink.
#pragma once

#include <functional>
#include <string>

namespace platform {

struct Report {
    std::string message;
    std::string details;
    std::string file;
    unsigned line = 0;

    bool operator==(const Report&) const = default;
};

class Diagnostics {
public:
    using Sink = std::function<void(const Report&)>;

    // Logs to stderr (unless quiet) and hands the report to the installed sink, if any.
    // The caller's file and line come from builtins that GCC and Clang both offer as default arguments.
    static void report(std::string message, std::string details = {}, const char* file = __builtin_FILE(),
                       unsigned line = __builtin_LINE());
    // Logs to stderr alone (unless quiet): for problems that reach error tracking by another road.
    static void log(const std::string& message, const std::string& details = {});
    // The same, but each distinct message and details only the first time.
    static void logOnce(const std::string& message, const std::string& details = {});
    // The app routes platform reports into its own error tracking; tests capture them.
    // Returns the sink that was installed before.
    static Sink setSink(Sink sink);
    static void setQuiet(bool quiet);
};

// Installs a sink for the scope's life and restores the previous one after.
class ScopedDiagnosticsSink {
public:
    explicit ScopedDiagnosticsSink(Diagnostics::Sink sink)
        : previous_(Diagnostics::setSink(std::move(sink))) {}
    ~ScopedDiagnosticsSink() { Diagnostics::setSink(std::move(previous_)); }
    ScopedDiagnosticsSink(const ScopedDiagnosticsSink&) = delete;
    ScopedDiagnosticsSink& operator=(const ScopedDiagnosticsSink&) = delete;

private:
    Diagnostics::Sink previous_;
};

} // namespace platform
