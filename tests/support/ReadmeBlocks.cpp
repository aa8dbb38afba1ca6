#include "tests/support/ReadmeBlocks.h"

#include "tests/support/LegacyFixtures.h"

#include <filesystem>
#include <stdexcept>

namespace testing_support {

std::string readmeBlock(std::string_view name)
{
    // This file is tests/support/ReadmeBlocks.cpp; README.md is at the top of the tree.
    const std::string readme = readBytes(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "README.md");
    const std::string marker = "<!-- demo: " + std::string(name) + " -->\n```";
    const std::size_t at = readme.find(marker);
    const std::size_t first = at == std::string::npos ? at : readme.find('\n', at + marker.size());
    const std::size_t end = first == std::string::npos ? first : readme.find("\n```", first);
    if (end == std::string::npos) throw std::runtime_error("README.md has no block \"" + std::string(name) + "\"");
    return readme.substr(first + 1, end + 1 - (first + 1));
}

}  // namespace testing_support
