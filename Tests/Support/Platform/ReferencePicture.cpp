/*
 * Compares a rendered screen with a stored PNG and turns the outcome into a test assertion.
 * looksLike renders the screen and builds both file paths, then matchesReference either writes a
 * new reference or checks in turn that the old one loads, has the same size and differs in few
 * enough pixels. Each failed check goes through differs, which saves the rendered picture for
 * inspection.
 */
#include "Tests/Support/Platform/ReferencePicture.hpp"

#include "Tests/Support/Platform/PixelDifference.hpp"
#include "Tests/Support/Platform/TestFolders.hpp"

#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string_view>

namespace ui::testing {

namespace {

namespace fs = std::filesystem;

bool writesReferences() {
    const char* value = std::getenv(writeReferencesVariable);
    // Unset, empty and "0" all mean compare; any other value, even "no", means write.
    return value && *value && std::string_view(value) != "0";
}

// Writes the picture, making its folder; says so when it cannot.
std::string write(const Bitmap& picture, const fs::path& path) {
    std::error_code error;
    // The error is dropped because savePng then fails too, and its result is what gets reported.
    fs::create_directories(path.parent_path(), error);
    return picture.savePng(path.string()) ? "" : " (which could not be written)";
}

// Fails with the problem, the screen as drawn written under the build tree, and how to take it as the
// new look.
::testing::AssertionResult differs(const std::string& problem, const Bitmap& actual,
                                   const fs::path& rendered) {
    return ::testing::AssertionFailure()
           << problem << "; the screen as drawn is " << rendered << write(actual, rendered)
           << ". If the new look is meant, write the references with " << writeReferencesVariable
           << "=1 and look at them before committing them.";
}

} // namespace

::testing::AssertionResult looksLike(TestScreen& screen, const std::string& name) {
    const std::string file = name + "-" + screen.window().device().name + ".png";
    return matchesReference(screen.render(), screen.scale(),
                            fs::path(platform::testing::referencePicturesFolder) / file,
                            fs::path(platform::testing::testOutputFolder) / "pictures" / file);
}

::testing::AssertionResult matchesReference(const Bitmap& actual, double scale, const fs::path& reference,
                                            const fs::path& rendered) {
    // Writing fails the test even when the file was saved, so a run with the variable set cannot
    // pass for a comparison.
    if (writesReferences()) {
        return ::testing::AssertionFailure()
               << "wrote the new reference " << reference << write(actual, reference)
               << ": look at it before committing it, and run the test again without "
               << writeReferencesVariable << " to compare.";
    }
    std::string unreadable;
    const auto expected = Bitmap::loadPng(reference.string(), unreadable);
    std::ostringstream problem;
    if (!expected) {
        problem << "no reference " << reference << " (" << unreadable << ")";
        return differs(problem.str(), actual, rendered);
    }
    // Must come before bitmapDifference, which reads both buffers with one width and height.
    if (expected->width() != actual.width() || expected->height() != actual.height()) {
        problem << "the screen is " << actual.width() << "x" << actual.height() << " pixels, the reference "
                << reference << " " << expected->width() << "x" << expected->height();
        return differs(problem.str(), actual, rendered);
    }
    const auto difference = platform::testing::bitmapDifference(*expected, actual, unchangedPixelLevels);
    // The allowance is an area, so it grows with the square of the scale: 25 square points are 25
    // pixels at scale 1 and 100 at scale 2.
    const auto allowed = static_cast<std::size_t>(changedSquarePointsAllowed * scale * scale);
    if (difference.differing <= allowed) {
        std::error_code ignored;
        // Clears the picture an earlier failure left, so a passing test leaves none behind; a file
        // that is absent or cannot be removed does not matter.
        fs::remove(rendered, ignored);
        return ::testing::AssertionSuccess();
    }
    // Printed with inclusive ends: a box at x 10 that is 5 wide reads 10-14.
    const auto& box = difference.box;
    problem << "the screen differs from the reference " << reference << ": " << difference.differing << " of "
            << difference.compared << " pixels (" << std::fixed << std::setprecision(3)
            << difference.percent() << " %; " << allowed << " may) changed by more than "
            << unchangedPixelLevels << " levels, by up to " << difference.largest << ", within pixels x "
            << box.x << "-" << box.x + box.width - 1 << ", y " << box.y << "-" << box.y + box.height - 1;
    return differs(problem.str(), actual, rendered);
}

} // namespace ui::testing
