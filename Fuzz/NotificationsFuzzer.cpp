// The notification centre's file (notifications.json): whatever it holds, reading keeps the requests it
// can, and writing them reads back the same.
#include "Fuzz/FuzzCheck.hpp"
#include "Platform/Sdk/LocalNotificationCenter.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pellwyn::fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sdk::LocalNotificationCenter;
    sdk::AuthorizationStatus status = sdk::AuthorizationStatus::notDetermined;
    std::vector<std::string> problems;
    const auto pending =
        LocalNotificationCenter::decode(std::string(pellwyn::fuzz::text(data, size)), status, problems);
    sdk::AuthorizationStatus again = sdk::AuthorizationStatus::notDetermined;
    std::vector<std::string> none;
    const auto reread =
        LocalNotificationCenter::decode(LocalNotificationCenter::encode(status, pending), again, none);
    pellwyn::fuzz::check(none.empty() && reread == pending && again == status,
                         "the requests kept write and read back the same");
    return 0;
}
