/*
 * Checks the table that maps a package id and an aspect-ratio flag to a file path and an effect
 * name. The entries are built so that each path tells which entry and which class it came from,
 * which lets a test notice a mix of two entries, also while another thread is changing the table.
 */
#include "CVxAspectRatioFileTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

CVxUuid uuidNumber(int n)
{
    // The fixed part has 24 characters and the number 12, which makes the 36 of a UUID, plus one
    // for the terminator.
    char text[37];
    std::snprintf(text, sizeof text, "5A1B2C3D-0000-4E5F-8A9B-%012d", n);
    return CVxUuid(CVxString(text));
}

SVxAspectRatioFiles filesNamed(const char* stem)
{
    SVxAspectRatioFiles files;
    files.effectName = CVxString(stem);
    // Stem and index together identify a path: "new" at index 2 gives "new2".
    for (int index = 0; index < SVxAspectRatioFiles::kClassCount; ++index)
        files.paths[std::size_t(index)] = CVxString(stem) + CVxString::number(index);
    return files;
}

TEST(CVxAspectRatioFileTableTest, InsertingAgainReplacesTheWholeEntry)
{
    CVxAspectRatioFileTable table;
    table.insert(uuidNumber(1), filesNamed("old"));
    table.insert(uuidNumber(1), filesNamed("new"));
    CVxString path;
    CVxString effect;
    for (int index = 0; index < SVxAspectRatioFiles::kClassCount; ++index) {
        ASSERT_TRUE(table.find(uuidNumber(1), 1 << index, path, &effect));
        EXPECT_EQ(path, CVxString("new") + CVxString::number(index));
        EXPECT_EQ(effect, CVxString("new"));
    }
}

TEST(CVxAspectRatioFileTableTest, AnswersOnlyKnownPackagesAndSingleClasses)
{
    CVxAspectRatioFileTable table;
    table.insert(uuidNumber(1), filesNamed("fx"));
    CVxString path("untouched");
    EXPECT_FALSE(table.find(uuidNumber(2), 0x1, path));
    EXPECT_EQ(path, CVxString("untouched"));
    // None of these is the flag of a single class: no bit, two bits, a bit past the last class,
    // and all bits. A known package still answers true but empties the path, so true alone does
    // not promise a file.
    for (const int flag : { 0, 0x3, 0x2000, -1 }) {
        EXPECT_TRUE(table.find(uuidNumber(1), flag, path)) << flag;
        EXPECT_TRUE(path.isEmpty()) << flag;
    }
    table.erase(uuidNumber(1));
    EXPECT_FALSE(table.find(uuidNumber(1), 0x1, path));
}

// Readers on several threads while one thread files and drops packages: a reader sees an entry
// whole or not at all.
TEST(CVxAspectRatioFileTableTest, ReadersSeeWholeEntriesWhileAWriterChangesThem)
{
    CVxAspectRatioFileTable table;
    table.insert(uuidNumber(0), filesNamed("fixed"));
    std::atomic<bool> stop { false };
    std::atomic<int> torn { 0 };
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&] {
            CVxString path;
            CVxString effect;
            while (!stop.load()) {
                // 0x1000 is bit 12, hence "fixed12". The writer never touches this entry, so even
                // a miss counts as an error.
                if (!table.find(uuidNumber(0), 0x1000, path, &effect) || path != CVxString("fixed12"))
                    ++torn;
                // A miss is allowed here, since the writer also erases this entry. On a hit both
                // values must come from one insert: "odd" goes with "odd0", never with "even0".
                if (table.find(uuidNumber(1), 0x1, path, &effect) && path != effect + CVxString::number(0))
                    ++torn;
            }
        });
    }
    for (int round = 0; round < 2000; ++round) {
        table.insert(uuidNumber(1), filesNamed(round % 2 ? "odd" : "even"));
        // Dropping the entry on rounds 0, 3, 6 and so on mixes fresh inserts with replacements of
        // an existing entry.
        if (round % 3 == 0)
            table.erase(uuidNumber(1));
    }
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(torn.load(), 0);
}

} // namespace
