// Where the tests find the reviewed pictures of the checkout and put what they write, as CMake gives them.
#pragma once

namespace platform::testing {

// Tests/References/ of the checkout the tests were built from.
extern const char* const referencePicturesFolder;
// test-output/ of the build tree.
extern const char* const testOutputFolder;

} // namespace platform::testing
