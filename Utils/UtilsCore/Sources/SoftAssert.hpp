// Soft assertions: an unexpected condition becomes an error report to the process-wide tracker and the
// program carries on as if the condition had held.
//
//     softAssert(from <= to, "invalid clamp range", "`to` should be greater than `from`");
//     softAssert([&] { return expensiveCheck(); }, [&] { return "bad " + name; });
//     softAssertionFailure("failed to create audio player", error.what());
//     softAssertNoThrow([&] { loadBoard(); }, "board not loaded");
//
// The condition, the message and the details may each be given as a value or as a closure; a closure is
// run only when its value is needed (the message and the details only when the condition fails).
// A report has the domain "[Assertion]: " + the message with every word capitalised, the code 1 and the
// parameters "message" (the details, or the domain when there are none), "file" (the caller's file
// name, without folders) and "line".
#pragma once

#include "Utils/UtilsCore/Sources/SourceLocation.hpp"
#include <concepts>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace pellwyn {

namespace detail {

// Calls a caller-owned closure through a type-erased reference; the closure must outlive the call.
template <typename Result>
class ClosureRef {
public:
    ClosureRef() = default;
    template <typename F>
    explicit ClosureRef(const F& closure)
        : object_(&closure),
          call_([](const void* object) -> Result { return Result((*static_cast<const F*>(object))()); }) {}
    explicit operator bool() const { return call_ != nullptr; }
    Result operator()() const { return call_(object_); }

private:
    const void* object_ = nullptr;
    Result (*call_)(const void*) = nullptr;
};

} // namespace detail

// A condition given at once or as a closure. Parameters of this type live only for the call they are
// passed to, so they may refer to the caller's temporaries.
class LazyCondition {
public:
    LazyCondition(bool value) : value_(value) {}
    template <typename F>
    requires std::invocable<const F&> && std::convertible_to < std::invoke_result_t<const F&>,
    bool > LazyCondition(const F& closure) : closure_(closure) {}

    bool evaluate() const { return closure_ ? closure_() : value_; }

private:
    bool value_ = true;
    detail::ClosureRef<bool> closure_;
};

// A text given at once or as a closure producing it.
class LazyText {
public:
    LazyText(const char* text) : text_(text ? text : "") {}
    LazyText(std::string_view text) : text_(text) {}
    LazyText(const std::string& text) : text_(text) {}
    template <typename F>
    requires std::invocable<const F&> && std::convertible_to<std::invoke_result_t<const F&>, std::string>
    LazyText(const F& closure) : closure_(closure) {}

    std::string evaluate() const { return closure_ ? closure_() : std::string(text_); }

private:
    std::string_view text_;
    detail::ClosureRef<std::string> closure_;
};

// An optional text given at once (nothing by default) or as a closure producing it.
class LazyDetails {
public:
    LazyDetails() = default;
    LazyDetails(std::nullopt_t) {}
    LazyDetails(const char* text) : text_(text), present_(text != nullptr) {}
    LazyDetails(std::string_view text) : text_(text), present_(true) {}
    LazyDetails(const std::string& text) : text_(text), present_(true) {}
    LazyDetails(const std::optional<std::string>& text)
        : text_(text ? std::string_view(*text) : std::string_view()), present_(text.has_value()) {}
    template <typename F>
    requires std::invocable<const F&> &&
        std::convertible_to<std::invoke_result_t<const F&>, std::optional<std::string>>
        LazyDetails(const F& closure) : closure_(closure) {}

    std::optional<std::string> evaluate() const {
        if (closure_) {
            return closure_();
        }
        return present_ ? std::optional<std::string>(std::string(text_)) : std::nullopt;
    }

private:
    std::string_view text_;
    bool present_ = false;
    detail::ClosureRef<std::optional<std::string>> closure_;
};

// Reports unless the condition holds; when it holds nothing else is evaluated.
void softAssert(LazyCondition condition, LazyText message, LazyDetails details = {},
                SourceLocation where = SourceLocation::current());

// Always reports.
void softAssertionFailure(LazyText message, LazyDetails details = {},
                          SourceLocation where = SourceLocation::current());

// The text a caught failure is described by: what() of a standard exception, else a generic text.
std::string describeFailure(const std::exception_ptr& failure);

// Runs the body; a failure is reported (message "error caught" unless one is given, the failure's
// description as details) and not passed on. What the body did before it failed stays done.
template <std::invocable F>
void softAssertNoThrow(F&& body, LazyDetails message = {}, SourceLocation where = SourceLocation::current()) {
    try {
        std::forward<F>(body)();
    } catch (...) {
        const auto text = message.evaluate();
        const auto description = describeFailure(std::current_exception());
        softAssertionFailure(text ? std::string_view(*text) : std::string_view("error caught"),
                             std::string_view(description), where);
    }
}

} // namespace pellwyn
