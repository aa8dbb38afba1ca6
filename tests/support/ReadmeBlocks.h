#pragma once
// A block of README.md that a test runs as the README gives it, so that what the README tells an installer to
// type is what the tests check.

#include <string>
#include <string_view>

namespace testing_support {

// The code of the fenced block that follows the line "<!-- demo: `name` -->" in README.md, without its
// fences. Raises std::runtime_error when there is no such block.
std::string readmeBlock(std::string_view name);

}  // namespace testing_support
