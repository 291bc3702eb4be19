/*
 * Drives a CVxLogFileWriter with a clock that the tests step by hand, and compares the files it
 * leaves with the expected lines. A test queues lines with log(), moves the clock and calls step()
 * to let the writer make one pass. Written lines stay in the writer's buffer until a flush, so a
 * test that wants the full contents lets a wait time out or calls stopWriter() first. The process
 * tests at the end do without the fixture; they look at the installed sink and the process-wide
 * writer and put back what they change.
 */
#include "CVxLogFileWriter.h"

#include "CEnvironmentGuard.h"
#include "CSteppedLogFileClock.h"
#include "CTemporaryFolder.h"
#include "LoggerTest.h"
#include "VxStandardWritableLocation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using EWaitEnd = CSteppedLogFileClock::EWaitEnd;
using std::chrono::milliseconds;
using std::chrono::seconds;

const std::tm kMorning = localDateTime(2022, 11, 4, 10, 20, 30);

std::string formatted(const char* format, const std::tm& time)
{
    char text[64];
    // strftime() returns the number of characters it wrote, which becomes the length of the
    // string; the buffer is filled before the string is built from it.
    return std::string(text, std::strftime(text, sizeof text, format, &time));
}

// A line as the file holds it when it was logged at the given local time.
std::string lineAt(const std::tm& time, const std::string& text)
{
    return "[" + formatted("%Y-%m-%d %H:%M:%S", time) + "] " + text + "\n";
}

std::string fileName(const std::tm& time)
{
    return "log/zelvansdklog(" + formatted("%Y-%m-%d", time) + ").log";
}

int occurrencesOf(const std::string& text, const std::string& part)
{
    int count = 0;
    // Continues behind each match, so overlapping ones are not counted. The part must not be
    // empty, or the search would never move on.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// A writer on a stepped clock, writing under a temporary folder.
class CVxLogFileWriterTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        startWriter(kMorning, m_folder.path());
    }
    void TearDown() override
    {
        // Comes first so that the writer's thread has ended before the base fixture is taken down.
        // Tests that already stopped the writer are fine, as a second stop does nothing.
        stopWriter();
        LoggerTest::TearDown();
    }

    void startWriter(const std::tm& localTime, const CVxString& folder)
    {
        // Replaces the clock, so an earlier writer that still uses the old one has to be stopped
        // before this is called.
        m_clock = std::make_unique<CSteppedLogFileClock>(localTime);
        m_writer = std::make_unique<CVxLogFileWriter>(*m_clock);
        m_writer->setFolder(folder);
    }
    void stopWriter()
    {
        if (!m_writer)
            return;
        // Has to come before the reset: an unreleased clock would keep the writer in its wait and
        // the destructor could not finish.
        m_clock->release();
        m_writer.reset();
    }
    void log(const char* text) { m_writer->appendLine(CVxByteArray(text)); }
    // One pass of the writer: what was logged before is written when this returns.
    void step(EWaitEnd how = EWaitEnd::Woken) { ASSERT_TRUE(m_clock->step(how)); }

    // What has reached the disk so far; lines in the writer's buffer are not there yet.
    std::string fileOf(const std::tm& time) const { return m_folder.contentsOf(fileName(time)); }

    // Members are destroyed in reverse order, so the writer goes before the clock it refers to,
    // and the folder goes last.
    CTemporaryFolder m_folder;
    std::unique_ptr<CSteppedLogFileClock> m_clock;
    std::unique_ptr<CVxLogFileWriter> m_writer;
};

TEST_F(CVxLogFileWriterTest, LinesCarryTheirLoggingTimeAndThoseQueuedAtTheStopAreWritten)
{
    const std::tm later = localDateTime(2022, 11, 4, 10, 20, 31);
    step(); // the writer now waits for lines
    log("first");
    // An empty line leaves nothing in the file, not even a time stamp.
    log("");
    m_clock->setLocalTime(later);
    log("second");
    // If lines were stamped when written instead of when logged, they would show 10:25:00.
    m_clock->setLocalTime(localDateTime(2022, 11, 4, 10, 25, 0));
    // Both lines are still queued when the writer sees the stop.
    stopWriter();
    EXPECT_EQ(fileOf(kMorning), lineAt(kMorning, "first") + lineAt(later, "second"));
}

TEST_F(CVxLogFileWriterTest, AnIdleWriterFlushesWhenItsWaitRunsOut)
{
    log("a");
    step();
    ASSERT_TRUE(m_folder.exists(fileName(kMorning)));
    // The pass created the file, but the line is still in the buffer.
    EXPECT_EQ(fileOf(kMorning), "");
    step(EWaitEnd::TimedOut);
    EXPECT_EQ(fileOf(kMorning), lineAt(kMorning, "a"));
}

TEST_F(CVxLogFileWriterTest, ABusyWriterFlushesTenSecondsAfterTheLastFlushBeforeItWritesTheNextBatch)
{
    log("opens");
    step();
    // One millisecond short of the ten seconds, so this pass must write without flushing.
    m_clock->advance(seconds(10) - milliseconds(1));
    log("early");
    step();
    EXPECT_EQ(fileOf(kMorning), "");
    m_clock->advance(milliseconds(1));
    log("due");
    step();
    const std::string flushed = lineAt(kMorning, "opens") + lineAt(kMorning, "early");
    // At exactly ten seconds the flush is due and comes before the new batch is written, which
    // leaves "due" in the buffer.
    EXPECT_EQ(fileOf(kMorning), flushed);
    stopWriter();
    EXPECT_EQ(fileOf(kMorning), flushed + lineAt(kMorning, "due"));
}

TEST_F(CVxLogFileWriterTest, TheFirstFlushOnAnotherDateClosesTheFileAndTheNextLineOpensThatDatesFile)
{
    // The second and third case keep the day of the month, so comparing that number alone would
    // miss the change of date.
    struct SCase {
        std::tm before;
        std::tm after;
    } cases[] = {
        { localDateTime(2022, 11, 4, 23, 59, 59), localDateTime(2022, 11, 5, 0, 0, 1) },
        { localDateTime(2022, 11, 4, 12), localDateTime(2022, 12, 4, 12) }, // only the month differs
        { localDateTime(2022, 11, 4, 12), localDateTime(2023, 11, 4, 12) }, // only the year differs
        { localDateTime(2022, 11, 4, 8), localDateTime(2022, 11, 4, 23) }, // the same day
    };
    for (const SCase& c : cases) {
        const std::string before = formatted("%F %T", c.before);
        const std::string after = formatted("%F %T", c.after);
        SCOPED_TRACE(before + " to " + after);
        const CTemporaryFolder folder;
        // Ends the writer from SetUp() or from the previous round before its clock is replaced.
        stopWriter();
        startWriter(c.before, folder.path());
        log("late");
        step();
        m_clock->setLocalTime(c.after);
        log("before the flush");
        step();
        // The time-out forces the flush at which the writer notices the new date and closes the
        // file. Without it the third line could still go to the old file.
        step(EWaitEnd::TimedOut);
        log("after the flush");
        step();
        stopWriter();

        // The second line carries the new date in its stamp and yet belongs to the old file, which
        // was still open when it was written.
        const std::string lines = lineAt(c.before, "late") + lineAt(c.after, "before the flush");
        if (fileName(c.before) == fileName(c.after)) {
            EXPECT_EQ(folder.contentsOf(fileName(c.before)), lines + lineAt(c.after, "after the flush"));
            continue;
        }
        EXPECT_EQ(folder.contentsOf(fileName(c.before)), lines);
        EXPECT_EQ(folder.contentsOf(fileName(c.after)), lineAt(c.after, "after the flush"));
    }
}

TEST_F(CVxLogFileWriterTest, AFailedOpenIsReportedOnceAndNotTriedAgainForThirtySeconds)
{
    // A plain file stands where the folder should be, so no log folder can be made below it and
    // the open fails.
    const CVxString blocked = m_folder.makeFile("blocked");
    m_writer->setFolder(blocked);
    const std::string out = debugOutputOf([this] {
        log("lost");
        step();
        // Still inside the thirty seconds since the failure, so the second line is dropped without
        // another attempt or report.
        m_clock->advance(seconds(30) - milliseconds(1));
        log("lost too");
        step();
    });
    const std::string failure = "Failed to create log file: " + utf8Of(blocked) + "/log/zelvansdklog(2022-11-04).log\n";
    EXPECT_EQ(occurrencesOf(out, failure), 1) << out;
    // Counting the message without its path also catches a report that names some other file.
    EXPECT_EQ(occurrencesOf(out, "Failed to create log file: "), 1) << out;

    // The folder set meanwhile is taken by the next open.
    m_writer->setFolder(m_folder.path());
    // Completes the thirty seconds, so the next line may try to open again.
    m_clock->advance(milliseconds(1));
    log("kept");
    step();
    stopWriter();
    EXPECT_EQ(fileOf(kMorning), lineAt(kMorning, "kept"));
}

TEST_F(CVxLogFileWriterTest, AFolderSetWhileAFileIsOpenWaitsForTheNextDay)
{
    const CTemporaryFolder next;
    const std::tm tomorrow = localDateTime(2022, 11, 5, 9);
    log("one");
    step();
    m_writer->setFolder(next.path());
    log("two");
    step();
    m_clock->setLocalTime(tomorrow);
    // The flush on the new date closes the first file; the folder set earlier is used when the
    // next line opens another.
    step(EWaitEnd::TimedOut);
    log("three");
    step();
    stopWriter();
    EXPECT_EQ(fileOf(kMorning), lineAt(kMorning, "one") + lineAt(kMorning, "two"));
    EXPECT_EQ(next.contentsOf(fileName(tomorrow)), lineAt(tomorrow, "three"));
    EXPECT_FALSE(m_folder.exists(fileName(tomorrow)));
}

TEST_F(CVxLogFileWriterTest, TheFileIsNamedByTheDateInsideTheLogFolderThatItMakes)
{
    struct SCase {
        std::tm time;
        const char* name;
    } cases[] = {
        { localDateTime(2022, 11, 4, 23, 59, 59), "/log/zelvansdklog(2022-11-04).log" },
        { localDateTime(1999, 12, 31), "/log/zelvansdklog(1999-12-31).log" },
        { std::tm {}, "/log/zelvansdklog(1900-01-00).log" }, // a time that could not be converted
    };
    const CVxString nested = m_folder.pathOf("a/b");
    m_writer->setFolder(nested);
    for (const SCase& c : cases)
        EXPECT_EQ(m_writer->logFilePath(c.time), nested + c.name);
    // No line is logged in this test, so asking for the path is enough to make the folder.
    EXPECT_TRUE(m_folder.exists("a/b/log"));
}

TEST_F(CVxLogFileWriterTest, WithoutAFolderTheFilesLieInTheApplicationDataFolder)
{
    CEnvironmentGuard environment;
    environment.set("HOME", m_folder.bytesOf("home"));
    // Points the data folder into the temporary one, so the test writes nothing to the user's own.
    environment.set("XDG_DATA_HOME", m_folder.bytesOf("data"));
    environment.set("XDG_CONFIG_HOME", m_folder.bytesOf("config"));
    environment.set("XDG_CACHE_HOME", m_folder.bytesOf("cache"));
    // A null folder makes the writer fall back to the application data folder.
    m_writer->setFolder(CVxString());
    const CVxString appData = VxStandardWritableLocation(4);
    // rfind() with position 0 tests for a prefix. This is an ASSERT so that the test ends before
    // it logs anything outside the temporary folder.
    ASSERT_EQ(utf8Of(appData).rfind(m_folder.bytesOf("data"), 0), 0u) << utf8Of(appData);

    const CVxString path = appData + "/log/zelvansdklog(2022-11-04).log";
    EXPECT_EQ(m_writer->logFilePath(kMorning), path);
    log("a");
    step();
    stopWriter();
    EXPECT_EQ(contentsOfFile(utf8Of(path)), lineAt(kMorning, "a"));
}

TEST_F(CVxLogFileWriterTest, LinesFromManyThreadsAllArriveEachThreadsInItsOrder)
{
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    // From here on step() is not used, as the writer no longer waits for it.
    m_clock->release(); // ordinary waits: the threads wake the writer themselves
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < kLines; ++i)
                log(("t" + std::to_string(t) + " " + std::to_string(i)).c_str());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    stopWriter();

    const std::string contents = fileOf(kMorning);
    std::vector<int> next(kThreads, 0);
    // The clock stands still, so all 800 lines begin with the same stamp. Including the "t" puts
    // the thread number right behind it, as in "t2 17".
    const std::string stamp = "[" + formatted("%F %T", kMorning) + "] t";
    std::size_t at = 0;
    for (std::size_t end = contents.find('\n'); end != std::string::npos; at = end + 1, end = contents.find('\n', at)) {
        const std::string line = contents.substr(at, end - at);
        ASSERT_EQ(line.compare(0, stamp.size(), stamp), 0) << line;
        const int thread = std::stoi(line.substr(stamp.size()));
        // The search for the space starts behind the stamp, which has a space of its own between
        // date and time.
        const int index = std::stoi(line.substr(line.find(' ', stamp.size()) + 1));
        // Each thread's numbers must rise by one from 0, so a lost, repeated or swapped line fails
        // here.
        ASSERT_EQ(index, next[thread]) << line;
        ++next[thread];
    }
    // Catches lines missing at a thread's end, which the check in the loop cannot notice.
    EXPECT_EQ(next, std::vector<int>(kThreads, kLines));
}

} // namespace

namespace {

TEST(CVxLogFileWriterProcessTest, ProgramsThatLinkTheLibraryStartWithTheWriterAsTheLogFileSink)
{
    // Setting a sink returns the previous one, so the installed sink is read by swapping it out
    // and is put back at once.
    const VxLogFileSink installed = VxSetLogFileSink(nullptr);
    VxSetLogFileSink(installed);
    EXPECT_EQ(installed, &VxWriteLogFileRecord);
}

TEST(CVxLogFileWriterProcessTest, VxSetLogDirectorySetsTheFolderOfTheOneProcessWideWriter)
{
    CVxLogFileWriter* const writer = CVxLogFileWriter::instance();
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(CVxLogFileWriter::instance(), writer);
    // The writer is shared by the whole process, so its folder is kept here and restored at the
    // end for later tests.
    const CVxString before = writer->folder();

    VxSetLogDirectory("/var/tmp/elsewhere");
    EXPECT_EQ(writer->folder(), CVxString("/var/tmp/elsewhere"));
    // A null pointer leaves the folder as it was, whereas the empty string below clears it.
    VxSetLogDirectory(nullptr);
    EXPECT_EQ(writer->folder(), CVxString("/var/tmp/elsewhere"));
    VxSetLogDirectory("");
    EXPECT_TRUE(writer->folder().isEmpty());

    writer->setFolder(before);
}

} // namespace
