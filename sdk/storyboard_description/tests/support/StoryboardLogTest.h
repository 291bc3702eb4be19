#pragma once

#include "LoggerTest.h"

#include <string>

// A test of code that logs: the records since the last take, one per line.
class StoryboardLogTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
    }

    static std::string takeLog()
    {
        std::string joined;
        for (const std::string& record : fileRecords())
            joined += record + "\n";
        fileRecords().clear();
        return joined;
    }
};
