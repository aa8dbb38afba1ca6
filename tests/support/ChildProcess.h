#pragma once
// A program a test runs as an installer would, in an environment of its own: what it writes to its
// standard output and error is gathered in files, read once it has ended.

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

class ChildProcess {
public:
    // Starts `words` (the program's path, then its arguments) with the test's environment changed by
    // `environment`: a variable set, or unset for nullopt. With `errorsWithOutput`, its standard error goes
    // where its output goes, in the order written. Raises std::runtime_error when it cannot start.
    ChildProcess(const std::vector<std::string>& words,
                 const std::map<std::string, std::optional<std::string>>& environment = {},
                 bool errorsWithOutput = false);
    // A program still running when the test ends is killed.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Whether it has ended, without waiting.
    bool ended();
    // The program its process runs now (another after an exec); empty once it has ended.
    std::filesystem::path program() const;
    // Ends it with SIGTERM.
    void terminate();
    // Waits for its end: its exit status, or 128 plus the signal that ended it.
    int wait();

    std::string output() const;
    std::string errors() const;

private:
    TempFolder streams_;
    pid_t pid_ = 0;
    std::optional<int> status_;
};

}  // namespace testing_support
