#include "CPluxIdMap.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>
#include <string>

namespace {

// The map against std::map under a random run of inserts and erases, with every id of the run
// looked up after each step: runs of neighbours, ids that share their low bits and the extremes,
// so that probes collide, wrap round the table and cross removed entries.
TEST(CPluxIdMapTest, LooksUpWhatAStdMapHoldsThroughInsertsAndErases)
{
    std::vector<std::int32_t> ids;
    for (std::int32_t id = 0; id < 40; ++id)
        ids.push_back(id);
    for (std::int32_t shift = 8; shift < 31; ++shift)
        ids.push_back(std::int32_t(1) << shift);
    for (std::int32_t id = 5000; id < 5020; ++id)
        ids.push_back(id);
    ids.push_back(INT_MAX);
    std::mt19937 random(199);
    CPluxIdMap<std::string> map;
    std::map<std::int32_t, std::string> expected;
    for (int step = 0; step < 2000; ++step) {
        const std::int32_t id = ids[random() % ids.size()];
        if (random() % 3 == 0) {
            map.erase(id);
            expected.erase(id);
        } else {
            const std::string value = std::to_string(step);
            // The first value of an id stays.
            EXPECT_EQ(map.insert(id, value), expected.emplace(id, value).first->second);
        }
        for (const std::int32_t probe : ids) {
            const std::string* found = map.find(probe);
            const auto held = expected.find(probe);
            ASSERT_EQ(found != nullptr, held != expected.end()) << "id " << probe << " at step " << step;
            if (found)
                ASSERT_EQ(*found, held->second) << "id " << probe << " at step " << step;
        }
    }
    map.clear();
    for (const std::int32_t probe : ids)
        EXPECT_EQ(map.find(probe), nullptr);
}

} // namespace
