#include "GpuChildProcess.h"

#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::vector<std::string> childEnvironment(const std::vector<std::pair<std::string, std::string>>& overrides)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry(*variable);
        const std::string name = entry.substr(0, entry.find('='));
        bool overridden = false;
        for (const auto& [overrideName, value] : overrides)
            overridden = overridden || overrideName == name;
        if (!overridden)
            variables.push_back(entry);
    }
    for (const auto& [name, value] : overrides)
        variables.push_back(name + "=" + value);
    variables.emplace_back("TARNELO_GPU_CHILD=1");
    return variables;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::map<std::string, std::string> reportsIn(const std::string& output)
{
    std::map<std::string, std::string> reports;
    std::size_t start = 0;
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = output.substr(start, end - start);
        const std::size_t equals = line.find('=');
        if (line.rfind("@", 0) == 0 && equals != std::string::npos)
            reports[line.substr(1, equals - 1)] = line.substr(equals + 1);
    }
    return reports;
}

} // namespace

std::map<std::string, std::string> RunGpuChild(
    const std::string& filter, const std::vector<std::pair<std::string, std::string>>& environment)
{
    int output[2];
    if (pipe(output) != 0)
        return { { "exit", "pipe failed" } };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::vector<std::string> arguments
        = { "/proc/self/exe", "--gtest_filter=" + filter, "--gtest_also_run_disabled_tests" };
    std::vector<std::string> variables = childEnvironment(environment);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(variables);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(output[0], buffer, sizeof(buffer))) > 0;)
        text.append(buffer, std::size_t(n));
    close(output[0]);
    if (spawned != 0)
        return { { "exit", std::string("spawn failed: ") + std::strerror(spawned) } };
    int status = 0;
    waitpid(child, &status, 0);
    std::map<std::string, std::string> reports = reportsIn(text);
    reports["exit"]
        = WIFEXITED(status) ? std::to_string(WEXITSTATUS(status)) : "signal " + std::to_string(WTERMSIG(status));
    return reports;
}

void ReportToParent(const std::string& name, const std::string& value)
{
    std::printf("@%s=%s\n", name.c_str(), value.c_str());
    std::fflush(stdout);
}
