/*
 * Tries the candidate names in order until dlopen accepts one, then looks symbols up in that
 * handle, keeping the latest failure text in error_.
 */
#include "Platform/Core/SharedLibrary.hpp"

#include <dlfcn.h>

namespace platform {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle_) {
            error_.clear();
            return;
        }
        const char* reason = dlerror();
        error_ = reason ? reason : std::string("cannot load ") + name;
    }
}

void* SharedLibrary::address(const char* name) {
    // error_ stays untouched here, so it still tells why the load failed.
    if (!handle_) {
        return nullptr;
    }
    // Clears any older error, so the text read after a failed lookup belongs to this dlsym.
    dlerror();
    void* found = dlsym(handle_, name);
    if (!found) {
        const char* reason = dlerror();
        error_ = reason ? reason : std::string("no ") + name;
    }
    return found;
}

} // namespace platform
