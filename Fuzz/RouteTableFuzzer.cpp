// The kernel's routing tables as /proc/net shows them, which the reachability monitor reads: any text is
// answered, within the sanitizers' rules.
#include "Fuzz/FuzzCheck.hpp"
#include "Platform/Sdk/RouteTable.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pellwyn::fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string table(pellwyn::fuzz::text(data, size));
    (void)sdk::ProcRouteTable::ipv4HasDefaultRoute(table);
    (void)sdk::ProcRouteTable::ipv6HasDefaultRoute(table);
    return 0;
}
