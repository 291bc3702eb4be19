#pragma once

#include <gtest/gtest.h>

#include <string>

// What an action logs. The SDK logger's records reach standard error, one line each.
template <typename Action> std::string logOf(Action&& action)
{
    ::testing::internal::CaptureStderr();
    action();
    return ::testing::internal::GetCapturedStderr();
}
