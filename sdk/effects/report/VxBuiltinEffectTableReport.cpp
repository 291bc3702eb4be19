/*
 * Prints how many rows of the built-in video and audio effect tables lack a descriptor creator or
 * an effect creator, and names them. Such gaps do not fail the test by themselves; only a row that
 * has an effect creator without a descriptor creator does.
 */
#include "SVxBuiltinEffectRow.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

// The two lists are independent, so a row lacking both creators is counted in each. With rows a
// and b lacking one out of five, the line ends in 2 of 5: "a", "b"; with none lacking, the colon
// is dropped too.
template <typename Row> void report(const char* registry, const std::vector<Row>& rows)
{
    std::string withoutDescriptor;
    std::string withoutEffect;
    int missingDescriptors = 0;
    int missingEffects = 0;
    for (const Row& row : rows) {
        if (!row.descriptorCreator) {
            withoutDescriptor += withoutDescriptor.empty() ? "" : ", ";
            withoutDescriptor += '"' + std::string(row.name) + '"';
            ++missingDescriptors;
        }
        if (!row.effectCreator) {
            withoutEffect += withoutEffect.empty() ? "" : ", ";
            withoutEffect += '"' + std::string(row.name) + '"';
            ++missingEffects;
        }
    }
    std::cout << registry << " rows without a descriptor creator: " << missingDescriptors << " of " << rows.size()
              << (withoutDescriptor.empty() ? "" : ": ") << withoutDescriptor << '\n';
    std::cout << registry << " rows without an effect creator: " << missingEffects << " of " << rows.size()
              << (withoutEffect.empty() ? "" : ": ") << withoutEffect << '\n';
}

TEST(VxBuiltinEffectTableReport, ListsTheRowsStillUnfilled)
{
    const auto video = VxBuiltinVideoEffectRows();
    const auto audio = VxBuiltinAudioEffectRows();
    report("Built-in video effect", video);
    report("Built-in audio effect", audio);
    // A row with an effect but no descriptor could not be created: effects are made from theirs.
    for (const auto& row : video)
        EXPECT_FALSE(row.effectCreator && !row.descriptorCreator) << row.name;
    for (const auto& row : audio)
        EXPECT_FALSE(row.effectCreator && !row.descriptorCreator) << row.name;
}

} // namespace
