// Haptics on a machine that cannot vibrate: every request is recorded, for tests and for a look while
// developing.
#pragma once

#include "Platform/Sdk/HapticDevice.hpp"

#include <cstddef>
#include <deque>

namespace sdk {

class RecordingHapticDevice final : public HapticDevice {
public:
    struct Record {
        std::uint64_t generator = 0;
        HapticAction action;
        bool operator==(const Record&) const = default;
    };

    // Only the latest records are kept.
    explicit RecordingHapticDevice(std::size_t capacity = 1000) : capacity_(capacity) {}

    std::uint64_t registerGenerator() override { return ++generators_; }
    void perform(std::uint64_t generator, const HapticAction& action) override {
        records_.push_back({generator, action});
        if (records_.size() > capacity_) {
            records_.pop_front();
        }
    }

    const std::deque<Record>& records() const { return records_; }
    std::uint64_t generatorCount() const { return generators_; }
    void clear() { records_.clear(); }

private:
    std::size_t capacity_;
    std::uint64_t generators_ = 0;
    std::deque<Record> records_;
};

} // namespace sdk
