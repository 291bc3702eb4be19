/*
 * Checks that CVxVarLengthArray keeps elements in its inline room while they fit and moves them to
 * a heap buffer of exactly the requested size when they do not.
 */
#include "CVxVarLengthArray.h"

#include <gtest/gtest.h>

namespace {

TEST(CVxVarLengthArray, StaysInlineUpToItsRoom)
{
    CVxVarLengthArray<unsigned short, 8> array;
    // Taken before any resize, so an equal address later proves that no buffer was allocated.
    const unsigned short* inlineRoom = array.data();
    array.resize(8);
    EXPECT_EQ(array.capacity(), 8);
    EXPECT_EQ(array.data(), inlineRoom);
    array.resize(3);
    EXPECT_EQ(array.size(), 3);
    EXPECT_EQ(array.data(), inlineRoom);
}

TEST(CVxVarLengthArray, MovesToAnExactHeapBufferKeepingItsElements)
{
    CVxVarLengthArray<int, 4> array(4);
    for (int i = 0; i < 4; ++i)
        array[i] = i + 1;
    array.resize(10);
    EXPECT_EQ(array.capacity(), 10);
    EXPECT_EQ(array.size(), 10);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(array[i], i + 1);
    array[9] = 42;

    array.resize(25);  // heap to a larger heap buffer
    EXPECT_EQ(array.capacity(), 25);
    EXPECT_EQ(array[3], 4);
    EXPECT_EQ(array[9], 42);

    // A negative size counts as zero.
    array.resize(-1);
    EXPECT_EQ(array.size(), 0);
    EXPECT_EQ(array.capacity(), 25);  // shrinking never reallocates
}

} // namespace
