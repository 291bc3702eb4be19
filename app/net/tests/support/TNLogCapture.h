#pragma once

// Collects the SDK logger's records while it exists (test only, one thread), and puts the
// logger's settings back afterwards.

#include "CVxMessageLogger.h"

#include <string>
#include <vector>

class CTNLogCapture {
public:
    CTNLogCapture()
    {
        records().clear();
        m_previous = VxSetLogFileSink(collect);
        VxSetLogToFile(true);
    }
    ~CTNLogCapture()
    {
        VxSetLogToFile(false);
        VxSetLogFileSink(m_previous);
    }
    CTNLogCapture(const CTNLogCapture&) = delete;
    CTNLogCapture& operator=(const CTNLogCapture&) = delete;

    static std::vector<std::string>& records()
    {
        static std::vector<std::string> collected;
        return collected;
    }

private:
    static void collect(const char* text) { records().emplace_back(text); }

    VxLogFileSink m_previous = nullptr;
};
