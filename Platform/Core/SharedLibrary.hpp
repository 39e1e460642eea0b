// A system library loaded when first needed rather than at start-up: what a feature most runs never use
// (downloads, sound files, bitmaps) then costs nothing until it is used.
#pragma once

#include <initializer_list>
#include <string>

namespace platform {

class SharedLibrary {
public:
    // Loads the first of the names that loads (for instance "libcurl.so.4"); the library then stays loaded
    // for the life of the process, since threads may still run its code.
    explicit SharedLibrary(std::initializer_list<const char*> names);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool isLoaded() const { return handle_ != nullptr; }
    // Why it did not load, or why the last symbol was missing.
    const std::string& error() const { return error_; }

    // The function of that name, or null (with `error` set) when the library or the function is missing.
    template <class Function>
    Function* function(const char* name) {
        return reinterpret_cast<Function*>(address(name));
    }
    // The same, assigned to `into`; false when missing, so a table of them can be filled in one expression.
    template <class Function>
    bool bind(Function*& into, const char* name) {
        into = function<Function>(name);
        return into != nullptr;
    }

private:
    void* address(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

} // namespace platform
