/*
 * Runs a table of texts through the parser, which turns a one-based reference such as :1 into a
 * zero-based index, then tries null arguments.
 */
#include "VxParseInputReference.h"

#include <gtest/gtest.h>

TEST(VxParseInputReferenceTest, OnlyAColonAndANumberFromOneTo32NameAnInput)
{
    struct SCase {
        const char* text;
        bool accepted;
        int index;
    };
    const SCase cases[] = {
        { ":1", true, 0 },
        { ":32", true, 31 },
        { ":007", true, 6 },
        { ":0", false, 0 },
        { ":33", false, 0 },
        { ":99999999999999999999", false, 0 },
        { ":", false, 0 },
        { "1", false, 0 },
        { ":1a", false, 0 },
        { ":-1", false, 0 },
        { "", false, 0 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        // No accepted text yields -7, so finding it afterwards proves that a rejected text leaves
        // the index alone.
        int index = -7;
        EXPECT_EQ(VxParseInputReference(c.text, &index), c.accepted);
        EXPECT_EQ(index, c.accepted ? c.index : -7);
    }
    int index = 0;
    EXPECT_FALSE(VxParseInputReference(nullptr, &index));
    EXPECT_FALSE(VxParseInputReference(":1", nullptr));
}
