/*
 * Checks how JSON text becomes region lists and Bezier paths, handed back through a slot that
 * starts empty. Valid JSON of the wrong shape leaves the slot null without a log record, while
 * text that cannot be parsed as regions is also logged. Inside a usable document, unusable entries
 * are dropped and missing numbers get defaults.
 */
#include "VxParseMaskJson.h"
#include "CVxBezierPathInfo.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

namespace {

class VxParseMaskJsonTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        // The tests read what was logged through fileRecords().
        VxSetLogToFile(true);
    }
    // Returns a copy, since the slot that holds the parsed object ends with this call. An empty
    // list also stands for a document that created no object.
    static std::vector<SVxMaskRegion> regionsOf(const char* json)
    {
        CVxRefPtr<CVxFxArbitraryData> slot;
        parseMaskRegionInfoJson(json, &slot);
        auto* info = dynamic_cast<CVxMaskGeneratorRegionInfo*>(slot.get());
        return info ? info->regions() : std::vector<SVxMaskRegion> {};
    }
};

TEST_F(VxParseMaskJsonTest, DocumentsWithoutRegionsCreateNothing)
{
    for (const char* json : { "[1, 2]", R"({"data": []})", R"({"data": 3})", "{}" }) {
        SCOPED_TRACE(json);
        CVxRefPtr<CVxFxArbitraryData> slot;
        parseMaskRegionInfoJson(json, &slot);
        parseBezierPathInfoJson(json, &slot);
        EXPECT_EQ(slot.get(), nullptr);
    }
    EXPECT_TRUE(fileRecords().empty());
    for (const char* text : { "not json", R"({"data": [{"points": [)", "" }) {
        SCOPED_TRACE(text);
        CVxRefPtr<CVxFxArbitraryData> slot;
        parseMaskRegionInfoJson(text, &slot);
        EXPECT_EQ(slot.get(), nullptr);
        // Stops here if nothing was logged, because back() on an empty list is undefined.
        ASSERT_FALSE(fileRecords().empty());
        EXPECT_NE(fileRecords().back().find("Invalid json content of mask region info."), std::string::npos);
    }
}

TEST_F(VxParseMaskJsonTest, ReadsEachRegionByItsType)
{
    // Seven entries give five regions: the number 7 and the empty object are dropped, so
    // cubicCurve moves from index 3 to 1.
    const std::vector<SVxMaskRegion> regions = regionsOf(R"({"data": [
        {"points": [{"x": 0.5, "y": -0.5}, {"x": 1}]},
        7, {},
        {"regionType": "cubicCurve", "points": [{"x": 1, "y": "up"}]},
        {"regionType": "ellipse2d", "ellipse2d": {"centerX": 0.1, "a": 2, "b": 3, "theta": 1}},
        {"regionType": "mirror", "mirror": {"distance": 4, "theta": 0.5}},
        {"regionType": "star"}
    ]})");
    ASSERT_EQ(regions.size(), 5u);
    EXPECT_EQ(regions[0].regionType, VxMaskRegionPolygon);
    // A missing y still appends a coordinate: 0.
    EXPECT_EQ(regions[0].points, (std::vector<float> { 0.5f, -0.5f, 1.0f, 0.0f }));
    EXPECT_EQ(regions[1].regionType, VxMaskRegionCubicCurve);
    // Text where a number belongs reads as 0, just like a missing value.
    EXPECT_EQ(regions[1].points, (std::vector<float> { 1.0f, 0.0f }));
    EXPECT_EQ(regions[2].regionType, VxMaskRegionEllipse);
    EXPECT_TRUE(regions[2].points.empty());
    EXPECT_FLOAT_EQ(regions[2].ellipse.centerX, 0.1f);
    EXPECT_EQ(regions[2].ellipse.centerY, 0.0f);
    EXPECT_EQ(regions[2].ellipse.b, 3.0f);
    EXPECT_EQ(regions[2].scaleX, 1.0f);
    EXPECT_EQ(regions[2].scaleY, 1.0f);
    EXPECT_EQ(regions[3].regionType, VxMaskRegionMirror);
    EXPECT_EQ(regions[3].mirror.distance, 4.0f);
    // An unknown type name falls back to polygon.
    EXPECT_EQ(regions[4].regionType, VxMaskRegionPolygon);
}

TEST_F(VxParseMaskJsonTest, ReadsPathNodesWithMissingPointsAsZero)
{
    CVxRefPtr<CVxFxArbitraryData> slot;
    parseBezierPathInfoJson(R"({"path": [
        {"endPt": {"x": 1, "y": 2}, "bwdCtlPt": {"x": 3, "y": 4}, "fwdCtlPt": {"x": 5, "y": 6}},
        [], {"endPt": {"x": 7}}
    ]})",
        &slot);
    auto* path = dynamic_cast<CVxBezierPathInfo*>(slot.get());
    ASSERT_NE(path, nullptr);
    // The empty array is skipped, so the node with x 7 ends up at index 1.
    ASSERT_EQ(path->nodes().size(), 2u);
    EXPECT_EQ(path->nodes()[0].fwdCtlPtY, 6.0f);
    EXPECT_EQ(path->nodes()[1].endPtX, 7.0f);
    EXPECT_EQ(path->nodes()[1].endPtY, 0.0f);
    EXPECT_EQ(path->nodes()[1].bwdCtlPtX, 0.0f);
    // A filled slot is left alone.
    parseBezierPathInfoJson(R"({"path": [{"endPt": {"x": 9}}]})", &slot);
    EXPECT_EQ(slot.get(), path);
}

} // namespace
