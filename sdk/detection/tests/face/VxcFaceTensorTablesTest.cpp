#include "VxcFaceTensorTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

struct STableCase {
    const char* what;
    const VxcFaceNameTable* table;
    SVxcModelVersion version;
    Names exact;
    Names orLatest;
};

TEST(VxcFaceTensorTablesTest, NameLookupsTakeTheExactRowOrOnlyTheLatestOne)
{
    const std::vector<STableCase> cases = {
        { "old detector", &VxcFaceDetectorNameTable(0), { 1, 0, 2 },
            { "face/Placeholder", "face/multibox_head/bbox_pred", "face/multibox_head/cls_pred" },
            { "face/Placeholder", "face/multibox_head/bbox_pred", "face/multibox_head/cls_pred" } },
        { "newer detector than any row", &VxcFaceDetectorNameTable(0), { 1, 3, 0 }, {},
            { "input_image", "boxes", "scores" } },
        { "240 detector", &VxcFaceDetectorNameTable(1), { 0, 9, 9 }, {}, { "input_image", "boxes", "scores" } },
        { "106 landmarks", &VxcFaceLandmarkNameTable(0), { 1, 1, 3 }, { "input_image", "landmark_1/output" },
            { "input_image", "landmark_1/output" } },
        { "106 landmarks fallback", &VxcFaceLandmarkNameTable(0), { 2, 0, 0 }, {},
            { "input_image", "landmarks", "angles", "scores" } },
        { "240 first table", &VxcFaceLandmarkNameTable(1), { 1, 0, 3 }, {},
            { "input_image", "landmarks", "extra_landmarks", "angles" } },
        { "240 main", &VxcFaceMainLandmarkNameTable(), { 1, 0, 3 }, { "input_image", "landmarks", "scores", "angles" },
            { "input_image", "landmarks", "scores", "angles" } },
        { "240 extra", &VxcFaceExtraLandmarkNameTable(), { 1, 0, 3 }, { "input_image", "extra_landmarks" },
            { "input_image", "extra_landmarks" } },
    };
    for (const STableCase& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        const Names* exact = lookupExact(*testCase.table, testCase.version);
        EXPECT_EQ(exact ? *exact : Names(), testCase.exact);
        const Names* latest = lookupOrLatest(*testCase.table, testCase.version);
        ASSERT_NE(latest, nullptr);
        EXPECT_EQ(*latest, testCase.orLatest);
    }
    EXPECT_EQ(lookupOrLatest(VxcFaceNameTable(), { 1, 0, 0 }), nullptr);
}

TEST(VxcFaceTensorTablesTest, SizesAndNormalisationsAreExactRowsOnly)
{
    const std::array<int, 2>* size = lookupExact(VxcFaceDetectorSizeTable(0), { 1, 1, 0 });
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(*size, (std::array<int, 2> { 256, 256 }));
    EXPECT_EQ(lookupExact(VxcFaceDetectorSizeTable(0), { 1, 0, 3 }), nullptr);
    EXPECT_EQ(lookupExact(VxcFaceDetectorSizeTable(0), { 1, 3, 0 }), nullptr);
    EXPECT_NE(lookupExact(VxcFaceDetectorSizeTable(1), { 1, 0, 0 }), nullptr);

    EXPECT_EQ(lookupExact(VxcFaceLandmarkNormTable(0), { 1, 1, 3 }), nullptr);
    const std::array<float, 6>* unit = lookupExact(VxcFaceLandmarkNormTable(0), { 1, 2, 1 });
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(*unit, (std::array<float, 6> { 0.0f, 0.0f, 0.0f, 0.0039215689f, 0.0039215689f, 0.0039215689f }));
    const std::array<float, 6>* centred = lookupExact(VxcFaceMainLandmarkNormTable(), { 1, 0, 3 });
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(*centred, (std::array<float, 6> { 127.5f, 127.5f, 127.5f, 0.0078431377f, 0.0078431377f, 0.0078431377f }));
    EXPECT_NE(lookupExact(VxcFaceExtraLandmarkNormTable(), { 1, 0, 3 }), nullptr);
    EXPECT_EQ(lookupExact(VxcFaceLandmarkNormTable(1), { 1, 0, 3 }), nullptr);
}

TEST(VxcFaceTensorTablesTest, TrackerFallbackGivesThreeNamesOnly)
{
    const Names three = { "input_data", "y_bbox_pred", "y_cls_prob" };
    EXPECT_EQ(VxcFaceTrackerNames(0, { 1, 1, 0 }), three);
    EXPECT_EQ(VxcFaceTrackerNames(0, { 1, 1, 2 }), three);
    EXPECT_EQ(
        VxcFaceTrackerNames(1, { 1, 0, 3 }), (Names { "input_data", "y_bbox_pred", "y_cls_prob", "y_landmark_pred" }));
    // The highest 240 row has four names; a version without a row takes three of them.
    EXPECT_EQ(VxcFaceTrackerNames(1, { 1, 1, 0 }), three);
}

} // namespace
