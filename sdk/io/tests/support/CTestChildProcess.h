#pragma once

// Test-only: a case of this test binary run in a process of its own, as a helper of the test that
// starts it. The test writes lines to its standard input and reads the lines it prints that begin
// with '@'; its standard error, which holds its sanitizer reports too, goes to a file or is the
// test's own.

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

class CTestChildProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Starts the case (a disabled one too) with the variables added to the environment and without
    // GoogleTest's own (sharding, output, repeats), which are the parent's run's. Its standard error
    // goes to the file errorLog names, or without one to the parent's.
    CTestChildProcess(
        const std::string& testCase, const Environment& environment, const std::string& errorLog = std::string());
    // A child still running is killed.
    ~CTestChildProcess();
    CTestChildProcess(const CTestChildProcess&) = delete;
    CTestChildProcess& operator=(const CTestChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    // To poll for what it prints; -1 once it has closed its output.
    int outputFd() const { return m_output; }

    // Reads what it has printed so far, waiting up to timeoutMs (-1: until it prints or ends) for
    // the first of it; false once its output is closed.
    bool readOutput(int timeoutMs = 0);
    // Its "@" lines so far, without the '@', each once: the first call after a line came gives it.
    std::vector<std::string> takeReports();
    bool send(const std::string& line);
    // Closes its standard input.
    void closeInput();

    // Reaps it; with wait, waits for it to end. True once it has ended; exitCode() then holds its
    // exit status, or 128 and the signal that ended it.
    bool reap(bool wait);
    int exitCode() const { return m_exitCode; }
    // The last lines of its standard error, when that goes to a file.
    std::string errorTail(std::size_t lines = 40) const;

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    int m_exitCode = -1;
    std::string m_errorLog;
    std::string m_pending;
    std::vector<std::string> m_reports;
};
