#pragma once

#include "CMnGuardedBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Runs an entry of two tables, each on its own guarded copy of the destination (start), and expects
// the same bits from both and no write past the destination.
template <typename T, typename Table, typename Call>
void expectSameOutputs(
    const Table& tested, const Table& reference, const std::vector<T>& start, Call call, const std::string& what)
{
    CMnGuardedBuffer<T> got(start);
    CMnGuardedBuffer<T> expected(start);
    call(tested, got.data());
    call(reference, expected.data());
    EXPECT_EQ(got.values(), expected.values()) << what;
    EXPECT_TRUE(got.guardIntact()) << what;
}

inline std::string describeCase(const char* entry, std::size_t a, std::size_t b)
{
    return std::string(entry) + " " + std::to_string(a) + " x " + std::to_string(b);
}
