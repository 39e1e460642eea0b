// Every test program's entry: marks the process as a test run, then runs its tests.
#include "Platform/Core/Environment.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    platform::ProcessEnvironment::setTestRun(true);
    // What the system's random source scatters where no test hands a seeded one in (the glow of finishes,
    // the map's dust) comes out the same on every run, so that screens can be compared with their pictures.
    setenv("PELLWYN_RANDOM_SEED", "1", 1);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
