/*
 * Checks that a scene registry turns names into type numbers by exact match, and turns type
 * numbers into detector indexes and single-bit flags. Both tests build their own registry and run
 * it over a table or a range that goes past the valid ends. What it does not know must come back
 * as -1 for a type or index and as 0 for a flag.
 */
#include "CVxARSceneRegistry.h"
#include "CVxARSceneDescription.h"

#include <gtest/gtest.h>

namespace {

CVxStringRef refOf(const CVxString& text)
{
    return CVxStringRef(&text, 0, text.size());
}

} // namespace

TEST(CVxARSceneRegistryTest, NamesAreLookedUpExactly)
{
    const CVxARSceneRegistry registry;
    struct SCase {
        const char* name;
        std::int32_t object, faceAction, gesture;
    };
    const SCase cases[] = {
        { "undefined", -1, -1, -1 },
        { "humanFace", 0, -1, -1 },
        { "animalFace", 2, -1, -1 },
        { "humanface", -1, -1, -1 },
        { "innerBrowRaiser", -1, 0, -1 },
        { "tongueOutward", -1, 21, -1 },
        { "Blink", -1, -1, -1 },
        { "ok", -1, -1, 0 },
        { "ILoveYou", -1, -1, 13 },
        { "four", -1, -1, 16 },
        { "", -1, -1, -1 },
    };
    // Each name goes through all three lookups, so a name of one kind must also be unknown to the
    // other two.
    for (const SCase& c : cases) {
        const CVxString name(c.name);
        EXPECT_EQ(registry.objectType(refOf(name)), c.object) << c.name;
        EXPECT_EQ(registry.faceActionType(refOf(name)), c.faceAction) << c.name;
        EXPECT_EQ(registry.gestureType(refOf(name)), c.gesture) << c.name;
    }
}

TEST(CVxARSceneRegistryTest, DetectorIndexesAndFlags)
{
    const CVxARSceneRegistry registry;
    const std::pair<std::int32_t, std::int32_t> reported[]
        = { { 8, 5 }, { 14, 1 }, { 17, 0 }, { 18, 2 }, { 19, 3 }, { 20, 4 }, { 21, 7 } };
    std::uint64_t all = 0;
    for (std::int32_t type = -2; type < 24; ++type) {
        std::int32_t index = -1;
        for (const auto& [action, detector] : reported) {
            if (action == type)
                index = detector;
        }
        EXPECT_EQ(registry.faceActionDetectorIndex(type), index) << type;
        EXPECT_EQ(registry.faceActionDetectorFlag(type), index < 0 ? 0 : std::uint64_t(1) << index) << type;
        all |= registry.faceActionDetectorFlag(type);
    }
    // Detectors 0 to 5 and 7 are reported and 6 is not: 0x3F plus 0x80 is 0xBF.
    EXPECT_EQ(all, 0xBFu);
    for (std::int32_t gesture = 0; gesture < 17; ++gesture) {
        EXPECT_EQ(registry.gestureDetectorIndex(gesture), gesture);
        EXPECT_EQ(registry.gestureDetectorFlag(gesture), std::uint64_t(1) << gesture);
    }
    // 64 must be refused before the flag is computed, because shifting a 64-bit value by 64 is
    // undefined.
    for (const std::int32_t outside : { -1, 17, 64 }) {
        EXPECT_EQ(registry.gestureDetectorIndex(outside), -1);
        EXPECT_EQ(registry.gestureDetectorFlag(outside), 0u);
    }
}
