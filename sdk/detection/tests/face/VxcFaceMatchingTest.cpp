#include "VxcFaceMatching.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SDetectionMatchCase {
    std::string name;
    std::vector<SVxcFaceBox> boxes;
    std::map<std::uint64_t, SVxcFaceBox> tracks;
    std::map<std::size_t, std::uint64_t> expected;
};

SVxcFaceResult faceWithBox(int left, int top, int right, int bottom)
{
    SVxcFaceResult face {};
    face.box[0] = left;
    face.box[1] = top;
    face.box[2] = right;
    face.box[3] = bottom;
    return face;
}

} // namespace

// Box (0, 0, 10, 10) against boxes shifted right by 10 - w overlaps with ratio w / (20 - w): 0.25
// at w = 4, a third at w = 5, 0.6 at w = 7.5.
TEST(VxcFaceMatchingTest, DetectionsTakeTheBestUnusedTrackAboveTheThreshold)
{
    const SVxcFaceBox unit { 0, 0, 10, 10 };
    const std::vector<SDetectionMatchCase> cases = {
        { "same box", { unit }, { { 7, unit } }, { { 0, 7 } } },
        { "ratio 0.25 is not enough", { unit }, { { 7, { 6, 0, 16, 10 } } }, {} },
        { "a third is", { unit }, { { 7, { 5, 0, 15, 10 } } }, { { 0, 7 } } },
        { "the higher ratio wins", { unit }, { { 1, { 5, 0, 15, 10 } }, { 2, { 2.5f, 0, 12.5f, 10 } } },
            { { 0, 2 } } },
        { "equal ratios keep the first identity", { unit }, { { 4, { 5, 0, 15, 10 } }, { 9, { -5, 0, 5, 10 } } },
            { { 0, 4 } } },
        { "a used track is skipped", { unit, { 1, 0, 11, 10 } }, { { 3, unit }, { 5, { 4, 0, 14, 10 } } },
            { { 0, 3 }, { 1, 5 } } },
        { "a track taken leaves the second box without one", { unit, unit }, { { 3, unit } }, { { 0, 3 } } },
        { "a track inside the box below 0.52 ends the scan", { unit },
            { { 1, { 0, 0, 10, 4 } }, { 2, { 2.5f, 0, 12.5f, 10 } } }, {} },
        { "and drops a better match met before it", { unit },
            { { 1, { 2.5f, 0, 12.5f, 10 } }, { 2, { 0, 0, 10, 4 } } }, {} },
        { "the box inside a track counts the same", { { 0, 0, 10, 4 } }, { { 1, unit } }, {} },
        { "nesting at 0.6 matches", { unit }, { { 1, { 0, 0, 10, 6 } } }, { { 0, 1 } } },
        { "an empty box overlaps nothing", { { 3, 3, 3, 8 } }, { { 1, unit } }, {} },
    };
    for (const SDetectionMatchCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::map<std::size_t, std::uint64_t> result { { 99, 99 } };
        matchDetectionsToTracks(testCase.boxes, testCase.tracks, 0.25f, 0.52f, &result);
        EXPECT_EQ(result, testCase.expected);
    }
}

TEST(VxcFaceMatchingTest, PreviousFacesPickTheirCurrentFacesInOrder)
{
    struct Case {
        std::string name;
        std::vector<SVxcFaceResult> previous;
        std::vector<SVxcFaceResult> current;
        std::map<std::size_t, std::size_t> expected;
    };
    const SVxcFaceResult unit = faceWithBox(0, 0, 10, 10);
    const std::vector<Case> cases = {
        { "same boxes", { unit, faceWithBox(50, 50, 70, 70) }, { faceWithBox(51, 50, 71, 70), unit },
            { { 0, 1 }, { 1, 0 } } },
        { "ratio 0.25 is not enough", { unit }, { faceWithBox(6, 0, 16, 10) }, {} },
        { "a third is", { unit }, { faceWithBox(5, 0, 15, 10) }, { { 0, 0 } } },
        { "the first previous face takes the shared current face", { unit, faceWithBox(1, 0, 11, 10) },
            { faceWithBox(1, 0, 11, 10) }, { { 0, 0 } } },
        { "equal ratios keep the first current face", { unit },
            { faceWithBox(5, 0, 15, 10), faceWithBox(-5, 0, 5, 10) }, { { 0, 0 } } },
        { "a current face inside below 0.52 ends the scan", { unit },
            { faceWithBox(0, 0, 10, 5), faceWithBox(1, 0, 11, 10) }, {} },
        { "nesting at 0.6 matches", { unit }, { faceWithBox(0, 0, 10, 6) }, { { 0, 0 } } },
        { "an empty previous box matches nothing", { faceWithBox(4, 4, 4, 9) }, { unit }, {} },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(matchFacesByOverlap(testCase.previous, testCase.current), testCase.expected);
    }
}
