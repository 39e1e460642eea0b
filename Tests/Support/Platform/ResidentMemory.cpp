#include "Tests/Support/Platform/ResidentMemory.hpp"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace platform::testing {

long residentKilobytesOf(const void* address) {
    std::ifstream maps("/proc/self/smaps");
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::string line;
    bool inside = false;
    while (std::getline(maps, line)) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        // A mapping's first line starts with its range; the fields under it are "Name: value kB".
        if (range >> std::hex >> start >> dash >> end && dash == '-') {
            inside = start <= wanted && wanted < end;
        } else if (inside && line.rfind("Rss:", 0) == 0) {
            return std::stol(line.substr(4));
        }
    }
    return -1;
}

} // namespace platform::testing
