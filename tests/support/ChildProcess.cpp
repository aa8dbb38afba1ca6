#include "tests/support/ChildProcess.h"

#include "tests/support/LegacyFixtures.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

namespace testing_support {
namespace {

int exitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& words,
                           const std::map<std::string, std::optional<std::string>>& environment, bool errorsWithOutput)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable(*entry);
        if (!environment.contains(variable.substr(0, variable.find('=')))) variables.push_back(variable);
    }
    for (const auto& [name, value] : environment)
        if (value) variables.push_back(name + "=" + *value);
    std::vector<std::string> arguments(words);
    std::vector<char*> argv, envp;
    for (std::string& word : arguments) argv.push_back(word.data());
    argv.push_back(nullptr);
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string out = (streams_.path() / "out").string(), err = (streams_.path() / "err").string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errorsWithOutput) posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + words.at(0) + ": " + std::strerror(failed));
}

ChildProcess::~ChildProcess()
{
    if (!ended()) {
        terminate();
        wait();
    }
}

bool ChildProcess::ended()
{
    if (status_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    status_ = exitStatus(status);
    return true;
}

std::filesystem::path ChildProcess::program() const
{
    std::error_code gone;
    return status_ ? std::filesystem::path() : std::filesystem::read_symlink("/proc/" + std::to_string(pid_) + "/exe", gone);
}

void ChildProcess::terminate()
{
    if (!status_) kill(pid_, SIGTERM);
}

int ChildProcess::wait()
{
    int status = 0;
    while (!status_) {
        if (waitpid(pid_, &status, 0) == pid_) status_ = exitStatus(status);
        else if (errno != EINTR) throw std::runtime_error("cannot wait for a child process");
    }
    return *status_;
}

std::string ChildProcess::output() const { return readBytes(streams_.path() / "out"); }
std::string ChildProcess::errors() const { return readBytes(streams_.path() / "err"); }

}  // namespace testing_support
