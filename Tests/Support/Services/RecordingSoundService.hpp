// A sound service that plays nothing and keeps every sound it was asked to play, with the clock time.
#pragma once

#include "Sources/Services/Sound/SoundService.hpp"

#include <functional>
#include <utility>
#include <vector>

namespace pellwyn::testing {

class RecordingSoundService final : public SoundService {
public:
    struct Played {
        double time = 0;
        Sound sound;

        bool operator==(const Played&) const = default;
    };

    // `now` stamps each sound (0 when none is given).
    explicit RecordingSoundService(std::function<double()> now = {}) : now_(std::move(now)) {}

    float volume() const override { return volume_; }
    void setVolume(float volume) override { volume_ = volume; }
    void start() override { ++starts; }
    void play(const Sound& sound) override { played.push_back({now_ ? now_() : 0.0, sound}); }

    std::vector<Sound> sounds() const {
        std::vector<Sound> result;
        for (const auto& entry : played) {
            result.push_back(entry.sound);
        }
        return result;
    }

    std::vector<Played> played;
    int starts = 0;

private:
    std::function<double()> now_;
    float volume_ = 1;
};

} // namespace pellwyn::testing
