#pragma once

// Test-only fixture for code that logs: collects the records bound for the log file, captures the
// debugger output (standard error) and restores the process-wide logger settings a test changes,
// the sink that was installed before (the log file writer, where the program links one) included.

#include "CVxMessageLogger.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fileRecords().clear();
        m_previousSink = VxSetLogFileSink(collectFileRecord);
    }
    void TearDown() override
    {
        VxSetLogLevel(3);
        VxSetLogToFile(false);
        VxSetLogFileSink(m_previousSink);
    }

    static std::vector<std::string>& fileRecords()
    {
        static std::vector<std::string> records;
        return records;
    }
    // A copy, for a test that reads while threads of the code under test may still log.
    static std::vector<std::string> fileRecordsSoFar()
    {
        const std::lock_guard<std::mutex> lock(fileRecordsMutex());
        return fileRecords();
    }
    template <typename Log> static std::string debugOutputOf(Log log)
    {
        ::testing::internal::CaptureStderr();
        log();
        return ::testing::internal::GetCapturedStderr();
    }

private:
    VxLogFileSink m_previousSink = nullptr;

    static std::mutex& fileRecordsMutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static void collectFileRecord(const char* text)
    {
        const std::lock_guard<std::mutex> lock(fileRecordsMutex());
        fileRecords().emplace_back(text);
    }
};
