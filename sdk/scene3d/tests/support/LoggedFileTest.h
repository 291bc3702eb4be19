#pragma once

#include "LoggerTest.h"
#include "TextFiles.h"

#include <string>

// A test of readers that log: the records they left, and a folder for the files it writes.
class LoggedFileTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
    }
    // The records since the last call, one a line.
    static std::string TakeLogged()
    {
        std::string all;
        for (const std::string& record : fileRecords())
            all += record + "\n";
        fileRecords().clear();
        return all;
    }

    TextFiles files;
};
