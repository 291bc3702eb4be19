#pragma once

#include <gtest/gtest.h>

#include <string>

// The engine's diagnostic lines reach the standard error stream; the text written while `work` ran.
template <typename Work> std::string engineLogOf(Work work)
{
    ::testing::internal::CaptureStderr();
    work();
    return ::testing::internal::GetCapturedStderr();
}
