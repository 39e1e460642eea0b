/*
 * Hands the line to `printLine` when set, else writes it to standard output and flushes.
 */
#include "Ads/AdsRuntime.hpp"

#include <iostream>

namespace pellwyn {

void AdsRuntime::print(const std::string& line) const {
    if (printLine) {
        printLine(line);
        return;
    }
    std::cout << line << std::endl;
}

} // namespace pellwyn
