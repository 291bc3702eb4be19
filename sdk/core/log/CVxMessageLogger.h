#pragma once

#include "CVxDebug.h"

// The SDK's logger. Any thread may log at any time. The level and the to-file switch are
// process-wide and are set once at start-up, before other threads log.

// Severities of a record.
enum EVxLogSeverity { VxLogInfo = 1, VxLogWarning = 2, VxLogError = 3 };

// 0 nothing, 1 errors, 2 with warnings, 3 with info (the default), 4 every record.
void VxSetLogLevel(unsigned level);
int VxLogLevel();
void VxSetLogToFile(bool on);
bool VxLogLevelPasses(int severity);

// Where records bound for the log file go. The log file writer installs itself here; until then,
// and after it is removed (null), such records reach only the debugger output. Answers the sink it
// replaces, so that whoever swaps one in for a while can put the old one back.
using VxLogFileSink = void (*)(const char* text);
VxLogFileSink VxSetLogFileSink(VxLogFileSink sink);

void VxLogWithLocation(const char* text, int severity, const char* file, int line, const char* function,
                       bool toFile);
void VxLogOutput(const char* text, int severity, bool toFile);

// The call-site object of a logging call. The SDK's own call sites give no source location.
class CVxMessageLogger {
public:
    CVxMessageLogger() = default;
    explicit CVxMessageLogger(bool toFile) : m_toFile(toFile) {}
    CVxMessageLogger(const char* file, int line, const char* function, bool toFile = false)
        : m_toFile(toFile), m_line(line), m_file(file), m_function(function)
    {
    }

    void info(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void warning(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void error(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    // Stream form: the record is built by operator<< on the returned handle and emitted when its
    // last copy goes. A severity that the level filters out gives a null handle.
    CVxDebug info() const;
    CVxDebug warning() const;
    CVxDebug error() const;

private:
    void vlog(int severity, const char* format, __builtin_va_list args) const
        __attribute__((format(printf, 3, 0)));

    bool m_toFile = false;
    int m_line = 0;
    const char* m_file = nullptr;
    const char* m_function = nullptr;
};
