/*
 * Checks how a table shares parsed descriptions by key and counts their uses. Acquire looks a key
 * up, Add hands over a new description as its first use, and Release gives one use back, deleting
 * the description at zero. Misuse is reported through the log, which takeLog returns and empties,
 * so each check sees only the messages since the last one.
 */
#include "CVxStoryboardSharedDescTable.h"

#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardDescription.h"
#include "StoryboardLogTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

class CVxStoryboardSharedDescTableTest : public StoryboardLogTest {
protected:
    std::unique_ptr<CVxStoryboardDescription> make() { return std::make_unique<CVxStoryboardDescription>(&m_parser); }

    CVxStoryboardDescParser m_parser;
    // Declared after m_parser and so destroyed before it: the descriptions it holds were built
    // with a pointer to that parser.
    CVxStoryboardSharedDescTable m_table;
};

TEST_F(CVxStoryboardSharedDescTableTest, UsesAreCountedAndTheLastReleaseDeletes)
{
    const CVxString key("/p/a.xml");
    // A miss returns null and counts nothing, so the count of 2 below comes from Add and the
    // second Acquire.
    EXPECT_EQ(m_table.Acquire(key), nullptr);
    CVxStoryboardDescription* added = m_table.Add(key, make());
    EXPECT_EQ(m_table.Acquire(key), added);
    EXPECT_EQ(m_table.UseCount(key), 2);
    m_table.Release(added);
    EXPECT_EQ(m_table.UseCount(key), 1);
    m_table.Release(added);
    EXPECT_EQ(m_table.Size(), 0u);
    EXPECT_TRUE(takeLog().empty());
}

// Two contexts that missed one path both read it; the second copy gives way to the first, so
// every use is one the table knows.
TEST_F(CVxStoryboardSharedDescTableTest, ASecondCopyOfAKeyIsDroppedForTheTablesOwn)
{
    const CVxString key("/p/a.xml");
    CVxStoryboardDescription* first = m_table.Add(key, make());
    CVxStoryboardDescription* second = m_table.Add(key, make());
    EXPECT_EQ(second, first);
    EXPECT_EQ(m_table.UseCount(key), 2);
    EXPECT_THAT(takeLog(), HasSubstr("Try to add an object whose key already existed!"));
    m_table.Release(second);
    m_table.Release(first);
    EXPECT_EQ(m_table.Size(), 0u);
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(CVxStoryboardSharedDescTableTest, WrongReleasesAreReported)
{
    EXPECT_EQ(m_table.Add(CVxString("k"), nullptr), nullptr);
    EXPECT_THAT(takeLog(), HasSubstr("Try to add a null object!"));
    m_table.Release(nullptr);
    EXPECT_THAT(takeLog(), HasSubstr("Try to put null object!!!"));
    // The unique_ptr still owns this description, so Release must only report it; deleting it as
    // well would free it twice.
    const auto stranger = make();
    m_table.Release(stranger.get());
    EXPECT_THAT(takeLog(), HasSubstr("Invalid object!!!"));
}

TEST_F(CVxStoryboardSharedDescTableTest, AParserGoingWithDescriptionsStillSharedReportsAndDeletesThem)
{
    {
        // The inner scope destroys the parser before the log is read.
        CVxStoryboardDescParser parser;
        parser.sharedDescriptions().Add(CVxString("a"), std::make_unique<CVxStoryboardDescription>(&parser));
        parser.sharedDescriptions().Add(CVxString("b"), std::make_unique<CVxStoryboardDescription>(&parser));
    }
    EXPECT_THAT(takeLog(), HasSubstr("2 object(s) have not been destroyed yet!!!"));
}

} // namespace
