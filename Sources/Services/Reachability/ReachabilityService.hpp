// The reachability seam: the current status, and its changes for those who watch them.
#pragma once

#include "Platform/Rx/Observable.hpp"
#include "Sources/Services/Reachability/ReachabilityStatus.hpp"

namespace pellwyn {

class ReachabilityService {
public:
    virtual ~ReachabilityService() = default;

    // Asked afresh at every read.
    virtual ReachabilityStatus status() const = 0;
    // Every change after subscription; the current status is not replayed.
    virtual rx::Observable<ReachabilityStatus> statusChanges() const = 0;

    bool isUnreachable() const { return status() == ReachabilityStatus::unreachable; }
};

} // namespace pellwyn
