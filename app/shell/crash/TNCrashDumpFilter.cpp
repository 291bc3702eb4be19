#include "TNCrashDumpFilter.h"

#include "CTNCrashText_p.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

constexpr int kCrashSignals[] = { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT };

// Everything the handler needs is prepared at installation: it may not allocate, lock or read the
// time zone files.
char s_folder[PATH_MAX];
long s_utcOffset = 0;
std::atomic<bool> s_entered { false };
// Large enough for the sanitizers' bigger frames as well.
alignas(16) char s_alternateStack[256 * 1024];

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    }
    return "?";
}

void writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        size -= std::size_t(written);
    }
}

template <std::size_t Capacity> void writeText(int fd, const CTNCrashText<Capacity>& text)
{
    writeAll(fd, text.data(), text.size());
}

// Each missing level of the path, as mkpath would make it.
void makeFolders(char* path)
{
    for (char* slash = std::strchr(path + 1, '/'); slash; slash = std::strchr(slash + 1, '/')) {
        *slash = '\0';
        mkdir(path, 0700);
        *slash = '/';
    }
    mkdir(path, 0700);
}

void copyMemoryMap(int fd)
{
    const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return;
    char buffer[4096];
    ssize_t count;
    while ((count = read(maps, buffer, sizeof buffer)) > 0)
        writeAll(fd, buffer, std::size_t(count));
    close(maps);
}

void writeHeader(int fd, int signal, const siginfo_t* info, const void* context)
{
    CTNCrashText<512> line;
    line.append("Tarnelo crash report\nsignal: ");
    line.appendDecimal((unsigned long long)signal);
    line.appendChar(' ');
    line.append(signalName(signal));
    line.append("\ncode: ");
    line.appendDecimal((unsigned long long)(unsigned)info->si_code);
    line.append("\naddress: ");
    line.appendHex((unsigned long long)info->si_addr);
#if defined(__x86_64__)
    line.append("\ninstruction: ");
    line.appendHex((unsigned long long)static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#else
    (void)context;
#endif
    line.append("\nprocess: ");
    line.appendDecimal((unsigned long long)getpid());
    line.append("\nthread: ");
    line.appendDecimal((unsigned long long)syscall(SYS_gettid));
    char name[17] = {};
    prctl(PR_GET_NAME, name, 0, 0, 0);
    line.append(" \"");
    line.append(name);
    line.append("\"\n");
    writeText(fd, line);
}

void writeBacktrace(int fd)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    CTNCrashText<64> line;
    line.append("backtrace:\n");
    writeText(fd, line);
    for (int i = 0; i < count; ++i) {
        line.clear();
        line.appendHex((unsigned long long)frames[i]);
        line.appendChar('\n');
        writeText(fd, line);
    }
}

void writeReport(int signal, const siginfo_t* info, const void* context)
{
    if (!s_folder[0])
        return;
    char folder[PATH_MAX];
    std::memcpy(folder, s_folder, sizeof folder);
    makeFolders(folder);
    CTNCrashText<PATH_MAX + 64> path;
    path.append(s_folder);
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    appendCrashDumpName(path, (long long)now.tv_sec + s_utcOffset);
    const int fd = open(path.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    writeHeader(fd, signal, info, context);
    writeBacktrace(fd);
    CTNCrashText<32> line;
    line.append("memory map:\n");
    writeText(fd, line);
    copyMemoryMap(fd);
    close(fd);
}

void crashDumpFilter(int signal, siginfo_t* info, void* context)
{
    // A second crash while the first is being reported goes straight to the default action.
    if (!s_entered.exchange(true))
        writeReport(signal, info, context);
    // SA_RESETHAND has put the default action back: raised again, the signal ends the process at
    // the latest when this handler returns, as it would have without the handler.
    raise(signal);
}

} // namespace

void installCrashDumpFilter(const QString& folder)
{
    const QByteArray bytes = QFile::encodeName(folder);
    if (bytes.size() < PATH_MAX)
        std::memcpy(s_folder, bytes.constData(), std::size_t(bytes.size()) + 1);
    // The offset of the moment of installation; a change of daylight saving time later in the run
    // is not followed, since the handler cannot read the time zone.
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    s_utcOffset = local.tm_gmtoff;
    // The first backtrace loads the unwinder; done here, the handler's call only walks the stack.
    void* warm[1];
    backtrace(warm, 1);

    stack_t stack {};
    stack.ss_sp = s_alternateStack;
    stack.ss_size = sizeof s_alternateStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action { };
    action.sa_sigaction = crashDumpFilter;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : kCrashSignals)
        sigaction(signal, &action, nullptr);
}
