// Injectable randomness: the system's for play, a seeded one so tests repeat exactly.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace platform {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint64_t next() = 0;

    // Uniform in [0, 1).
    double unit();
    // Uniform in [low, high); low when the range is empty.
    double uniform(double low, double high);
    // Uniform in [low, high] (inclusive); low when high < low.
    std::int64_t uniformInt(std::int64_t low, std::int64_t high);
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    std::uint64_t next() override { return engine_(); }

private:
    std::mt19937_64 engine_;
};

class SystemRandom final : public RandomSource {
public:
    // Seeded from the system, or from PELLWYN_RANDOM_SEED (a decimal number) when that is set.
    SystemRandom();
    std::uint64_t next() override { return engine_(); }

private:
    std::mt19937_64 engine_;
};

} // namespace platform
