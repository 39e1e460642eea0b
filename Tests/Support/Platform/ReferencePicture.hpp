// Screen tests hold what a screen draws against a reviewed picture of it, so that a changed look fails.
#pragma once

#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ui::testing {

// Set (to anything but "0"), every comparison writes what it renders as the new reference and fails,
// naming the file, so that it is looked at before it is committed.
constexpr const char* writeReferencesVariable = "PELLWYN_WRITE_REFERENCES";

// A pixel whose channels all lie within this many levels (of 255) of the reference's has not changed:
// rounding at antialiased edges, which another compiler or library release may do differently.
constexpr int unchangedPixelLevels = 8;
// At most this many square points of a screen may change: less than the smallest thing drawn on one (a
// digit of the keys badge), so a recoloured or moved view fails.
constexpr double changedSquarePointsAllowed = 25;

// Renders the screen and compares it with the reference `<name>-<device>.png` among the reviewed
// pictures; when they differ, says how much and where and writes what it rendered under the build tree.
[[nodiscard]] ::testing::AssertionResult looksLike(TestScreen& screen, const std::string& name);

// The comparison behind looksLike, with the picture and the files given: `actual`, drawn at `scale` pixels
// per point, against the PNG `reference`; what differs is written to `rendered`.
[[nodiscard]] ::testing::AssertionResult matchesReference(const Bitmap& actual, double scale,
                                                          const std::filesystem::path& reference,
                                                          const std::filesystem::path& rendered);

} // namespace ui::testing
