#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Utils/UtilsCore/Sources/ErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/StringExtensions.hpp"

#include <stdexcept>
#include <utility>

namespace pellwyn {

namespace {

constexpr std::string_view domainPrefix = "[Assertion]: ";
constexpr std::int64_t assertionCode = 1;

void report(const std::string& message, std::optional<std::string> details, SourceLocation where) {
    // Error tracking drops everything until the player agrees to analytics; the log keeps what happened,
    // each distinct report once (a missing font is met by every label that asks for it).
    platform::Diagnostics::logOnce(message, details.value_or(""));
    auto tracker = errorTracker();
    if (!tracker) {
        return;
    }
    std::string domain = std::string(domainPrefix) + capitalized(message);
    ErrorTracker::Parameters parameters;
    parameters["message"] = details ? std::move(*details) : domain;
    parameters["file"] = where.fileName();
    parameters["line"] = std::to_string(where.line);
    tracker->track(domain, assertionCode, parameters);
}

} // namespace

void softAssert(LazyCondition condition, LazyText message, LazyDetails details, SourceLocation where) {
    if (condition.evaluate()) {
        return;
    }
    const std::string text = message.evaluate();
    report(text, details.evaluate(), where);
}

void softAssertionFailure(LazyText message, LazyDetails details, SourceLocation where) {
    softAssert(false, message, details, where);
}

std::string describeFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace pellwyn
