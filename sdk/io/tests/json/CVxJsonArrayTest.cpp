/*
 * Covers the editing, copying, moving and nesting of JSON arrays, as well as the memory block
 * behind them. Copies share their storage until one of them is edited, so several tests change one
 * side and then read both. SVxJsonInternals gives access to the block's size, which shows when
 * replaced data has been squeezed out. Edits outside the range are checked through captured debug
 * output and must leave the elements alone.
 */
#include "CVxJsonArray.h"
#include "CVxJsonObject.h"
#include "LoggerTest.h"
#include "SVxJsonInternals.h"

#include <gtest/gtest.h>

using namespace VxJson;

namespace {

// An element that is not a number appears as -1 in the result instead of being dropped, so
// positions and length still match the array.
std::vector<double> numbersOf(const CVxJsonArray& array)
{
    std::vector<double> numbers;
    for (int i = 0; i < array.size(); ++i)
        numbers.push_back(array.at(i).toDouble(-1));
    return numbers;
}

TEST(CVxJsonArrayTest, InsertAppendAndReplaceKeepElementOrder)
{
    CVxJsonArray array;
    array.append(1);
    array.append(3.5);
    // Inserting shifts later elements up: 1, 3.5 becomes 1, 2, 3.5 and then 0.25, 1, 2, 3.5. Index
    // 3 is then the 3.5 that gets replaced by 4.
    array.insert(1, 2);
    array.insert(0, 0.25);
    array.replace(3, 4);
    EXPECT_EQ(numbersOf(array), (std::vector<double> { 0.25, 1, 2, 4 }));
    // Reading one past the end or at a negative index gives Undefined and adds no element.
    EXPECT_EQ(array.at(4).type(), CVxJsonValue::Undefined);
    EXPECT_EQ(array[-1].type(), CVxJsonValue::Undefined);
}

TEST(CVxJsonArrayTest, UndefinedIsStoredAsNull)
{
    CVxJsonArray array;
    array.insert(0, CVxJsonValue(CVxJsonValue::Undefined));
    ASSERT_EQ(array.size(), 1);
    EXPECT_EQ(array.at(0).type(), CVxJsonValue::Null);
}

TEST(CVxJsonArrayTest, IterationWritesThroughItsSlotsToAPrivateCopy)
{
    CVxJsonArray original;
    for (int i = 0; i < 3; ++i)
        original.append(i);
    CVxJsonArray copy = original;
    // Dereferencing yields a slot in the array, not a value: reading goes through CVxJsonValue,
    // and assigning stores into the element. The first write must separate copy from the block it
    // shares with original.
    for (auto it = copy.begin(); it != copy.end(); ++it)
        *it = CVxJsonValue(CVxJsonValue(*it).toInt() * 10);
    EXPECT_EQ(numbersOf(copy), (std::vector<double> { 0, 10, 20 }));
    EXPECT_EQ(numbersOf(original), (std::vector<double> { 0, 1, 2 }));
}

TEST(CVxJsonArrayTest, NestedValuesAreCopiedIntoTheElement)
{
    CVxJsonObject member;
    member.insert("name", "x");
    CVxJsonArray array;
    array.append(member);
    // The array is appended to itself as it stands at that moment, with one element, so the nested
    // array has size 1 and does not contain itself.
    array.append(array);
    member.insert("name", "y");
    EXPECT_EQ(array.at(0).toObject().value("name").toString(), CVxString("x"));
    EXPECT_EQ(array.at(1).toArray().at(0).toObject().value("name").toString(), CVxString("x"));
    EXPECT_EQ(array.at(1).toArray().size(), 1);
}

TEST(CVxJsonArrayTest, ManyReplacementsCompactTheBlock)
{
    CVxJsonArray array;
    array.append("first");
    array.append(0.5);
    const std::uint32_t packedSize = baseSize(SVxJsonInternals::base(array));
    // Fractions are used because small whole numbers are kept in the element's word and would
    // leave no dead data behind. Replacements pile up old data until the 33rd compacts the block,
    // so the size is back at its packed value, and the last number stored is 0.125 + 32.
    for (int round = 0; round < 33; ++round)
        array.replace(1, 0.125 + round);
    EXPECT_EQ(baseSize(SVxJsonInternals::base(array)), packedSize);
    EXPECT_EQ(array.at(0).toString(), CVxString("first"));
    EXPECT_EQ(array.at(1).toDouble(), 32.125);
}

TEST(CVxJsonArrayTest, MovesHandTheElementsOverAndLeaveTheSourceEmpty)
{
    CVxJsonArray source;
    source.append(1);
    source.append(2);
    CVxJsonArray constructed(std::move(source));
    EXPECT_EQ(numbersOf(constructed), (std::vector<double> { 1, 2 }));
    EXPECT_TRUE(source.isEmpty());

    // The target's own block is released, not leaked or shared.
    CVxJsonArray assigned;
    assigned.append(9);
    // The target already owns an element, so the move has to replace 9 rather than add to it.
    assigned = std::move(constructed);
    EXPECT_EQ(numbersOf(assigned), (std::vector<double> { 1, 2 }));
    EXPECT_TRUE(constructed.isEmpty());

    // A moved-from array is usable again.
    constructed.append(3);
    EXPECT_EQ(numbersOf(constructed), (std::vector<double> { 3 }));
    assigned = CVxJsonArray();
    EXPECT_TRUE(assigned.isEmpty());
}

TEST(CVxJsonArrayTest, CopyAssignmentSharesUntilEitherEdits)
{
    CVxJsonArray original;
    original.append(1);
    CVxJsonArray copy;
    copy.append(5);
    copy = original;
    // This edit must give copy a block of its own; otherwise original would gain the 2 as well.
    copy.append(2);
    EXPECT_EQ(numbersOf(copy), (std::vector<double> { 1, 2 }));
    EXPECT_EQ(numbersOf(original), (std::vector<double> { 1 }));

    CVxJsonObject object;
    object.insert("key", 1);
    CVxJsonObject movedObject;
    movedObject = std::move(object);
    EXPECT_EQ(movedObject.value("key").toInt(), 1);
    EXPECT_TRUE(object.isEmpty());
}

class CVxJsonArrayRangeTest : public LoggerTest { };

TEST_F(CVxJsonArrayRangeTest, EditsOutsideTheRangeWarnAndChangeNothing)
{
    CVxJsonArray array;
    array.append(1);
    const std::string output = debugOutputOf([&] {
        // With one element, index 1 is still a valid place to insert, since it means appending,
        // but not to replace. The first bad insert index is therefore 2 and the first bad replace
        // index is 1.
        array.insert(2, 5);
        array.insert(-1, 5);
        array.replace(1, 5);
    });
    EXPECT_NE(output.find("CVxJsonArray::insert: Index out of range: 2"), std::string::npos);
    EXPECT_NE(output.find("CVxJsonArray::replace: Index out of range: 1"), std::string::npos);
    EXPECT_EQ(numbersOf(array), (std::vector<double> { 1 }));
}

} // namespace
