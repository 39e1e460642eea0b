/*
 * Decides whether the machine has a default route by reading two route listings as text. Each
 * query reads both files afresh and gives whatever could be read to the parser for its address
 * family. Both parsers walk the table line by line, split on whitespace and stop at the first line
 * that passes their check. A line with too few fields or unreadable flags does not count as a
 * route.
 */
#include "Platform/Sdk/RouteTable.hpp"

#include "Platform/Core/FileSystem.hpp"

#include <charconv>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

namespace {

constexpr unsigned long routeUp = 0x0001;
constexpr unsigned long routeReject = 0x0200;

std::vector<std::string> fields(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> result;
    std::string field;
    while (stream >> field) {
        result.push_back(field);
    }
    return result;
}

std::optional<unsigned long> hex(const std::string& text) {
    unsigned long value = 0;
    const auto* end = text.data() + text.size();
    // The whole text must be hexadecimal digits: "0003" gives 3, while "3x", an empty field or a
    // number too large gives nothing.
    const auto [last, error] = std::from_chars(text.data(), end, value, 16);
    if (error != std::errc() || last != end) {
        return std::nullopt;
    }
    return value;
}

bool allZero(const std::string& text) {
    // The search also finds nothing in an empty text, so emptiness is ruled out first.
    return !text.empty() && text.find_first_not_of('0') == std::string::npos;
}

template <typename Check>
bool anyLine(std::string_view table, bool skipHeader, Check check) {
    std::istringstream stream{std::string(table)};
    std::string line;
    bool first = true;
    while (std::getline(stream, line)) {
        if (std::exchange(first, false) && skipHeader) {
            continue;
        }
        if (check(fields(line))) {
            return true;
        }
    }
    return false;
}

} // namespace

ProcRouteTable::ProcRouteTable(std::filesystem::path ipv4, std::filesystem::path ipv6)
    : ipv4_(std::move(ipv4)), ipv6_(std::move(ipv6)) {}

bool ProcRouteTable::ipv4HasDefaultRoute(std::string_view table) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
    return anyLine(table, true, [](const std::vector<std::string>& f) {
        if (f.size() < 8) {
            return false;
        }
        const auto flags = hex(f[3]);
        // Destination and mask must both be zero, since a zero destination with a nonzero mask
        // covers only part of the address space. Flags 0003 pass; 0201 is up but rejects, so it
        // fails.
        return allZero(f[1]) && allZero(f[7]) && flags && (*flags & routeUp) && !(*flags & routeReject);
    });
}

bool ProcRouteTable::ipv6HasDefaultRoute(std::string_view table) {
    // destination prefix-length source source-length next-hop metric refcount use flags interface
    return anyLine(table, false, [](const std::vector<std::string>& f) {
        if (f.size() < 10) {
            return false;
        }
        const auto flags = hex(f[8]);
        // The kernel keeps an unreachable default route on the loopback device; it leads nowhere.
        return allZero(f[0]) && allZero(f[1]) && flags && (*flags & routeUp) && !(*flags & routeReject) &&
               f[9] != "lo";
    });
}

std::optional<bool> ProcRouteTable::hasDefaultRoute() const {
    const auto ipv4 = platform::FileSystem::read(ipv4_);
    const auto ipv6 = platform::FileSystem::read(ipv6_);
    // Unknown only when neither file can be read; if one can, it decides alone.
    if (!ipv4 && !ipv6) {
        return std::nullopt;
    }
    return (ipv4 && ipv4HasDefaultRoute(*ipv4)) || (ipv6 && ipv6HasDefaultRoute(*ipv6));
}

} // namespace sdk
