#include "CVxMessageLogger.h"

#include "VxDebugOutput.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// Relaxed atomics: set once at start-up, read everywhere without ordering needs.
std::atomic<int> g_level{3};
std::atomic<bool> g_toFile{false};
std::atomic<VxLogFileSink> g_fileSink{nullptr};

constexpr int kBufferSize = 1024;

} // namespace

void VxSetLogLevel(unsigned level)
{
    if (level <= 4)
        g_level.store(int(level), std::memory_order_relaxed);
}

int VxLogLevel() { return g_level.load(std::memory_order_relaxed); }

void VxSetLogToFile(bool on) { g_toFile.store(on, std::memory_order_relaxed); }

VxLogFileSink VxSetLogFileSink(VxLogFileSink sink)
{
    return g_fileSink.exchange(sink, std::memory_order_acq_rel);
}

bool VxLogLevelPasses(int severity)
{
    const int level = VxLogLevel();
    if (level >= 4)
        return true;
    return level > 0 && level >= 4 - severity;
}

void VxLogOutput(const char* text, int severity, bool toFile)
{
    if (!VxLogLevelPasses(severity))
        return;
    if (toFile || g_toFile.load(std::memory_order_relaxed)) {
        if (VxLogFileSink sink = g_fileSink.load(std::memory_order_acquire))
            sink(text);
    }
    VxPlatformDebugOutput(text);
}

void VxLogWithLocation(const char* text, int severity, const char* file, int line, const char* function,
                       bool toFile)
{
    if (!VxLogLevelPasses(severity))
        return;
    char prefix[kBufferSize];
    std::snprintf(prefix, sizeof prefix, "%s(%d), %s: ", file ? file : "(null)", line,
                  function ? function : "(null)");
    const std::string record = std::string(prefix) + text;
    VxLogOutput(record.c_str(), severity, toFile);
}

void CVxMessageLogger::vlog(int severity, const char* format, va_list args) const
{
    char buffer[kBufferSize];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    if (m_file)
        VxLogWithLocation(buffer, severity, m_file, m_line, m_function, m_toFile);
    else
        VxLogOutput(buffer, severity, m_toFile);
}

// Each form returns before formatting when the level filters its severity out.
#define VX_DEFINE_PRINTF_FORM(member, severity)                                                         \
    void CVxMessageLogger::member(const char* format, ...) const                                        \
    {                                                                                                    \
        if (!VxLogLevelPasses(severity))                                                                 \
            return;                                                                                      \
        va_list args;                                                                                    \
        va_start(args, format);                                                                          \
        vlog(severity, format, args);                                                                    \
        va_end(args);                                                                                    \
    }

VX_DEFINE_PRINTF_FORM(info, VxLogInfo)
VX_DEFINE_PRINTF_FORM(warning, VxLogWarning)
VX_DEFINE_PRINTF_FORM(error, VxLogError)

CVxDebug CVxMessageLogger::info() const
{
    return CVxDebug::record(VxLogInfo, m_line, m_file, m_function, m_toFile);
}

CVxDebug CVxMessageLogger::warning() const
{
    return CVxDebug::record(VxLogWarning, m_line, m_file, m_function, m_toFile);
}

CVxDebug CVxMessageLogger::error() const
{
    return CVxDebug::record(VxLogError, m_line, m_file, m_function, m_toFile);
}
