#include "TNCrashDumpFilter.h"
#include "CTNCrashText_p.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(TNCrashDumpFilterTest, DumpNamesAreTheLocalCalendarTime)
{
    const struct {
        long long seconds;
        const char* name;
    } cases[] = {
        { 1735722425, "/2025-01-01-09-07-05TarneloCrash.dmp" },
        { 1709251199, "/2024-02-29-23-59-59TarneloCrash.dmp" },
        { 951868800, "/2000-03-01-00-00-00TarneloCrash.dmp" },
        { 4107542400, "/2100-03-01-00-00-00TarneloCrash.dmp" },
        { 0, "/1970-01-01-00-00-00TarneloCrash.dmp" },
        { -1, "/1969-12-31-23-59-59TarneloCrash.dmp" },
    };
    for (const auto& c : cases) {
        CTNCrashText<64> name;
        appendCrashDumpName(name, c.seconds);
        EXPECT_STREQ(name.data(), c.name) << c.seconds;
    }
}

constexpr const char* kHeapSecret = "tarnelo-secret-on-the-heap";
constexpr const char* kStackSecret = "tarnelo-secret-on-the-stack";

// A byte of a page that may not be touched, mapped before the child is forked so that the test
// knows the address the fault must report.
volatile char* unmappedByte()
{
    static volatile char* byte
        = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) + 8;
    return byte;
}

int overflow(int depth)
{
    if (depth < 0)
        return 0;
    volatile char frame[1024];
    frame[depth % 1024] = char(depth);
    return overflow(depth + 1) + frame[0];
}

// A child process installs the handler, holds secrets in its memory and crashes.
struct SCrash {
    const char* what;
    int signal;
    std::function<void()> crash;
};

void PrintTo(const SCrash& crash, std::ostream* out)
{
    *out << crash.what;
}

class TNCrashDumpFilterCrashTest : public ::testing::TestWithParam<SCrash> {
protected:
    // The report's text, after checking that the child ended by the signal and left one dump named
    // by a time between its start and its end.
    std::string crashChild()
    {
        const QString folder = m_root.filePath(QStringLiteral("Documents/Tarnelo"));
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        unmappedByte();
        const pid_t child = fork();
        if (child == 0) {
            const rlimit noCore {};
            setrlimit(RLIMIT_CORE, &noCore);
            installCrashDumpFilter(folder);
            std::string* heap = new std::string(kHeapSecret);
            volatile char stack[64];
            for (int i = 0; kStackSecret[i]; ++i)
                stack[i] = kStackSecret[i];
            GetParam().crash();
            _exit(heap->size() + stack[0] == 0 ? 2 : 3);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam().signal) << "status " << status;

        const QStringList dumps = QDir(folder).entryList(QDir::Files);
        if (dumps.size() != 1) {
            ADD_FAILURE() << "dumps: " << dumps.join(QLatin1Char(' ')).toStdString();
            return std::string();
        }
        const QRegularExpressionMatch name
            = QRegularExpression(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d)TarneloCrash\\.dmp$"))
                  .match(dumps.first());
        EXPECT_TRUE(name.hasMatch()) << dumps.first().toStdString();
        const QDateTime time = QDateTime::fromString(name.captured(1), QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
        EXPECT_TRUE(before <= time && time <= after) << dumps.first().toStdString();
        QFile report(QDir(folder).filePath(dumps.first()));
        EXPECT_TRUE(report.open(QIODevice::ReadOnly));
        return report.readAll().toStdString();
    }

    QTemporaryDir m_root;
};

TEST_P(TNCrashDumpFilterCrashTest, ReportsTheCrashWithoutMemoryContentsAndDiesOfIt)
{
    const std::string report = crashChild();
    ASSERT_FALSE(report.empty());
    EXPECT_NE(report.find("signal: " + std::to_string(GetParam().signal) + " SIG"), std::string::npos) << report;
    EXPECT_NE(report.find("\nbacktrace:\n0x"), std::string::npos) << report;
    EXPECT_NE(report.find("\nmemory map:\n"), std::string::npos);
    EXPECT_NE(report.find("/app_shell_tests"), std::string::npos) << "the map names the program's file";
    EXPECT_EQ(report.find(kHeapSecret), std::string::npos);
    EXPECT_EQ(report.find(kStackSecret), std::string::npos);
    if (std::string(GetParam().what) == "fault") {
        char address[32];
        std::snprintf(address, sizeof address, "address: %p\n", const_cast<char*>(unmappedByte()));
        EXPECT_NE(report.find(address), std::string::npos) << report;
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, TNCrashDumpFilterCrashTest,
    ::testing::Values(SCrash { "abort", SIGABRT, [] { std::abort(); } },
        SCrash { "fault", SIGSEGV, [] { *unmappedByte() = 1; } },
        SCrash { "stack_overflow", SIGSEGV, [] { overflow(0); } }, SCrash { "bus", SIGBUS, [] { raise(SIGBUS); } },
        SCrash { "illegal", SIGILL, [] { raise(SIGILL); } }, SCrash { "arithmetic", SIGFPE, [] { raise(SIGFPE); } }),
    [](const ::testing::TestParamInfo<SCrash>& info) { return std::string(info.param.what); });

} // namespace
