/*
 * Turns a type's mangled name into a readable one without its namespaces, or uses the raw name if
 * demangling fails.
 */
#include "Utils/UtilsCore/Sources/Reusable.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace pellwyn {

std::string unqualifiedTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Namespaces end before the template arguments, whose own qualifiers stay.
    const auto arguments = name.find('<');
    // In "a::B<c::D>" the search runs back from the "<", leaving "B<c::D>".
    const auto separator = name.rfind("::", arguments);
    if (separator != std::string::npos) {
        name.erase(0, separator + 2);
    }
    return name;
}

} // namespace pellwyn
