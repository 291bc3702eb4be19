#include "CTestChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::vector<std::string> childEnvironment(const CTestChildProcess::Environment& added)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry(*variable);
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = name.rfind("GTEST_", 0) == 0;
        for (const auto& [addedName, value] : added)
            replaced = replaced || addedName == name;
        if (!replaced)
            variables.push_back(entry);
    }
    for (const auto& [name, value] : added)
        variables.push_back(name + "=" + value);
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

} // namespace

CTestChildProcess::CTestChildProcess(
    const std::string& testCase, const Environment& environment, const std::string& errorLog)
    : m_errorLog(errorLog)
{
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return;
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    if (!errorLog.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> arguments
        = { "/proc/self/exe", "--gtest_filter=" + testCase, "--gtest_also_run_disabled_tests" };
    std::vector<std::string> variables = childEnvironment(environment);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(variables);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    if (spawned != 0) {
        close(input[1]);
        close(output[0]);
        return;
    }
    m_pid = child;
    m_input = input[1];
    m_output = output[0];
    fcntl(m_output, F_SETFL, fcntl(m_output, F_GETFL) | O_NONBLOCK);
    // A child that ends early must not end the parent with SIGPIPE on the next line it is sent.
    std::signal(SIGPIPE, SIG_IGN);
}

CTestChildProcess::~CTestChildProcess()
{
    closeInput();
    if (m_output >= 0)
        close(m_output);
    if (m_pid > 0 && !reap(false)) {
        kill(m_pid, SIGKILL);
        reap(true);
    }
}

bool CTestChildProcess::readOutput(int timeoutMs)
{
    if (m_output < 0)
        return false;
    pollfd output { m_output, POLLIN, 0 };
    while (timeoutMs != 0 && poll(&output, 1, timeoutMs) < 0 && errno == EINTR) { }
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(m_output, buffer, sizeof(buffer));
        if (got > 0) {
            m_pending.append(buffer, std::size_t(got));
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            break;
        close(m_output);
        m_output = -1;
        break;
    }
    for (std::size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
        const std::string line = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        if (line.rfind("@", 0) == 0)
            m_reports.push_back(line.substr(1));
    }
    return m_output >= 0;
}

std::vector<std::string> CTestChildProcess::takeReports()
{
    return std::exchange(m_reports, {});
}

bool CTestChildProcess::send(const std::string& line)
{
    if (m_input < 0)
        return false;
    const std::string text = line + "\n";
    return write(m_input, text.data(), text.size()) == ssize_t(text.size());
}

void CTestChildProcess::closeInput()
{
    if (m_input >= 0)
        close(m_input);
    m_input = -1;
}

bool CTestChildProcess::reap(bool wait)
{
    if (m_exitCode >= 0)
        return true;
    if (m_pid <= 0)
        return false;
    int status = 0;
    pid_t reaped = 0;
    do {
        reaped = waitpid(m_pid, &status, wait ? 0 : WNOHANG);
    } while (reaped < 0 && errno == EINTR);
    if (reaped != m_pid)
        return false;
    m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

std::string CTestChildProcess::errorTail(std::size_t lines) const
{
    std::ifstream file(m_errorLog);
    std::vector<std::string> all;
    for (std::string line; std::getline(file, line);)
        all.push_back(line);
    std::string tail;
    for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i)
        tail += all[i] + "\n";
    return tail;
}
