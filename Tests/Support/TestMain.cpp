// Every test program's entry: marks the process as a test run, then runs its tests.
#include "Platform/Core/Environment.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    platform::ProcessEnvironment::setTestRun(true);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
