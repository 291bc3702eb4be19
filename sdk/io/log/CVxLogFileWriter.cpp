#include "CVxLogFileWriter.h"

#include "CVxDir.h"
#include "CVxLogFileClock_p.h"
#include "VxDebugOutput.h"
#include "VxPlatformFloatingPoint.h"
#include "VxStandardWritableLocation.h"
#include "VxSystemPath_p.h"

#include <atomic>
#include <chrono>
#include <utility>

namespace {

constexpr char kBaseName[] = "zelvansdklog";
constexpr int kAppDataLocation = 4;
constexpr std::chrono::nanoseconds kFlushInterval = std::chrono::seconds(10);
constexpr std::chrono::nanoseconds kRetryInterval = std::chrono::seconds(30);

// Set as the process-wide writer goes at exit: records logged later reach the debugger output only.
std::atomic<bool> g_processWriterGone { false };

struct SProcessWriter {
    CVxLogFileClock clock;
    CVxLogFileWriter writer { clock };
    // Runs before the writer member stops, so that records logged from then on are not handed to it.
    ~SProcessWriter() { g_processWriterGone.store(true, std::memory_order_release); }
};

bool isSameDay(const std::tm& a, const std::tm& b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

// The time as strftime gives it; empty when it does not fit.
template <std::size_t N> CVxByteArray formattedTime(const char* format, const std::tm& time)
{
    char text[N];
    const std::size_t length = std::strftime(text, N, format, &time);
    return CVxByteArray(text, int(length));
}

} // namespace

void VxSetLogDirectory(const char* folder)
{
    if (!folder)
        return;
    if (CVxLogFileWriter* writer = CVxLogFileWriter::instance())
        writer->setFolder(CVxString::fromLocal8Bit(folder));
}

void VxWriteLogFileRecord(const char* text)
{
    CVxLogFileWriter::enqueueLine(CVxByteArray(text));
}

// The thread is the last member: it starts once everything it touches exists.
CVxLogFileWriter::CVxLogFileWriter(const CVxLogFileClock& clock)
    : m_clock(clock)
    , m_thread([this] { run(); })
{
}

CVxLogFileWriter::~CVxLogFileWriter()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

CVxLogFileWriter* CVxLogFileWriter::instance()
{
    if (g_processWriterGone.load(std::memory_order_acquire))
        return nullptr;
    static SProcessWriter process;
    return &process.writer;
}

void CVxLogFileWriter::enqueueLine(const CVxByteArray& text)
{
    // Checked first so that an empty record never makes the writer.
    if (text.isEmpty())
        return;
    if (CVxLogFileWriter* writer = instance())
        writer->appendLine(text);
}

void CVxLogFileWriter::appendLine(const CVxByteArray& text)
{
    if (text.isEmpty())
        return;
    // The stamp is the time of logging, not of writing.
    CVxByteArray line("[");
    line.append(formattedTime<32>("%Y-%m-%d %H:%M:%S", m_clock.localTime())).append("] ").append(text);
    bool wasEmpty = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        wasEmpty = m_queue.empty();
        m_queue.push_back(std::move(line));
    }
    // A queue that held lines already has the writer awake or about to look at it.
    if (wasEmpty)
        m_wake.notify_one();
}

void CVxLogFileWriter::setFolder(const CVxString& folder)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_folder = folder;
}

CVxString CVxLogFileWriter::folder() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_folder;
}

CVxString CVxLogFileWriter::logFilePath(const std::tm& now) const
{
    CVxString base = folder();
    if (base.isEmpty())
        base = VxStandardWritableLocation(kAppDataLocation);
    const CVxString logFolder = base + "/log/";
    // A folder that cannot be made shows up as a failed open.
    CVxDir::mkpath(logFolder);
    const CVxString date = CVxString::fromLocal8Bit(formattedTime<16>("%Y-%m-%d", now));
    return logFolder + CVxString("%1(%2).log").arg(CVxString(kBaseName)).arg(date);
}

void CVxLogFileWriter::run()
{
    VxPlatformClearFlushToZero();
    std::unique_lock<std::mutex> lock(m_mutex);
    bool stopping = false;
    while (!stopping) {
        bool timedOut = false;
        if (m_queue.empty())
            timedOut = m_clock.waitFor(m_wake, lock, kFlushInterval, [this] { return m_stop || !m_queue.empty(); });
        // Lines queued before the stop are written too: they were logged while the writer lived.
        stopping = m_stop;
        std::deque<CVxByteArray> batch;
        batch.swap(m_queue);
        lock.unlock();
        flushWhenDue(timedOut);
        writeBatch(std::move(batch));
        lock.lock();
    }
    lock.unlock();
    closeFile();
}

void CVxLogFileWriter::flushWhenDue(bool timedOut)
{
    if (!m_file)
        return;
    const std::int64_t now = m_clock.monotonicNanoseconds();
    if (!timedOut && now - m_lastFlush < kFlushInterval.count())
        return;
    std::fflush(m_file);
    if (!isSameDay(m_clock.localTime(), m_openDate))
        closeFile();
    m_lastFlush = now;
}

void CVxLogFileWriter::writeBatch(std::deque<CVxByteArray> batch)
{
    if (batch.empty())
        return;
    if (!m_file && openLogFile())
        m_lastFlush = m_clock.monotonicNanoseconds();
    if (!m_file)
        return; // lost, like every line until an open succeeds
    for (const CVxByteArray& line : batch) {
        std::fwrite(line.constData(), 1, std::size_t(line.size()), m_file);
        std::fputc('\n', m_file);
    }
}

bool CVxLogFileWriter::openLogFile()
{
    const std::int64_t now = m_clock.monotonicNanoseconds();
    if (m_lastOpenFailed && now - m_lastFailTime < kRetryInterval.count())
        return false;
    const std::tm local = m_clock.localTime();
    const CVxString path = logFilePath(local);
    CVxByteArray systemPath;
    // Close-on-exec: child processes have no business with the log file.
    if (VxSystemPathBytes(path, systemPath))
        m_file = std::fopen(systemPath.constData(), "ae");
    if (!m_file) {
        m_lastOpenFailed = true;
        m_lastFailTime = now;
        VxPlatformDebugOutput((CVxString("Failed to create log file: ") + path).toLocal8Bit().constData());
        return false;
    }
    m_openDate = local;
    m_lastOpenFailed = false;
    return true;
}

void CVxLogFileWriter::closeFile()
{
    if (!m_file)
        return;
    std::fclose(m_file);
    m_file = nullptr;
}
