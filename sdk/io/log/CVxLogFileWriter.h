#pragma once

#include "CVxByteArray.h"
#include "CVxString.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>

class CVxLogFileClock;

// Selects the folder under whose "log" folder the daily files lie, taken from the local 8-bit
// encoding; an empty text selects the application-data folder. Null does nothing. Creates the
// process-wide writer when there is none yet. A folder set while a file is open is used from the
// next open on.
void VxSetLogDirectory(const char* folder);

// The logger's file sink: hands a record bound for the log file to the process-wide writer.
void VxWriteLogFileRecord(const char* text);

// The daily log file "<folder>/log/zelvansdklog(<date>).log". Logging threads stamp each line with the
// local time and queue it; the writer's own thread writes the queue to the file, so that no logging
// thread waits for the disk. It flushes once the queue has been idle for 10 seconds or 10 seconds
// have passed since the last flush, and at such a flush closes the file when the local date has
// changed, so that the next line opens the new day's file. After a failed open nothing is tried
// for 30 seconds and the lines of that time are lost.
//
// Any thread may call appendLine, setFolder, folder and logFilePath; the mutex is held only to touch
// the queue, the folder and the stop flag. The file, its open date and the failure state belong to
// the writer thread. Destroying the writer stops its thread: the lines still queued are written
// before the file closes.
class CVxLogFileWriter {
public:
    // The clock must outlive the writer.
    explicit CVxLogFileWriter(const CVxLogFileClock& clock);
    ~CVxLogFileWriter();
    CVxLogFileWriter(const CVxLogFileWriter&) = delete;
    CVxLogFileWriter& operator=(const CVxLogFileWriter&) = delete;

    // The process-wide writer, made on first use and destroyed at process exit; none after that.
    static CVxLogFileWriter* instance();
    // Queues text for the process-wide writer; an empty text is not queued.
    static void enqueueLine(const CVxByteArray& text);

    // Stamps text ("[%Y-%m-%d %H:%M:%S] text") and queues it; an empty text is not queued.
    void appendLine(const CVxByteArray& text);
    void setFolder(const CVxString& folder);
    CVxString folder() const;
    // The file for the local time now; makes its folder on the way.
    CVxString logFilePath(const std::tm& now) const;

private:
    void run();
    bool openLogFile();
    void flushWhenDue(bool timedOut);
    // Takes the batch so that it is freed outside the mutex.
    void writeBatch(std::deque<CVxByteArray> batch);
    void closeFile();

    const CVxLogFileClock& m_clock;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    CVxString m_folder;
    std::deque<CVxByteArray> m_queue;

    // The writer thread's own.
    std::FILE* m_file = nullptr;
    std::tm m_openDate {};
    bool m_lastOpenFailed = false;
    std::int64_t m_lastFailTime = 0;
    std::int64_t m_lastFlush = 0;

    std::thread m_thread;
};
