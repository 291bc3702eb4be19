// Warp descriptions as the files come: the "warp" element's type and layout, control points with
// their triples (well formed, short, unbracketed), "eclipse" for "ellipse", ids and ops carried over
// from the point before, the bound on the number of points, and the file loader's handling of
// missing files and other top-level elements.
#include "CTemporaryFolder.h"
#include "CVxXmlStreamReader.h"
#include "LoggerTest.h"
#include "VxReadWarpDescription.h"
#include "VxWarpDescriptionFile_p.h"
#include "VxWarpTypeNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds warp XML to the description reader and checks both the points that were kept and the
// messages that were logged. Most tests pass a string through Read, which brings the stream to its
// first element before handing it over; the last one goes through the file loader with files from
// a temporary folder. SetUp turns on logging to file, because Logged builds its text from those
// records.
class VxWarpDescriptionTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
    }

    static SVxWarpDescription Read(const std::string& xml, std::int32_t warpType)
    {
        CVxXmlStreamReader reader(CVxString::fromUtf8(xml.c_str()));
        // Skips the prolog and comments, as ReadWarpDescription is handed a reader already
        // standing on the element. The atEnd test keeps text without any element from looping for
        // ever.
        while (!reader.atEnd() && reader.readNext() != CVxXmlStreamReader::StartElement) {
        }
        SVxWarpDescription description;
        ReadWarpDescription(reader, warpType, &description);
        return description;
    }

    static std::string Logged()
    {
        std::string all;
        // One string for all records lets a test look for a message wherever it fell, or compare
        // with "" to show that nothing was logged.
        for (const std::string& record : fileRecords())
            all += record + "\n";
        return all;
    }

    CTemporaryFolder folder;
};

std::string pointXml(const std::string& attributes)
{
    return "<controlPoint " + attributes + "/>";
}

} // namespace

TEST_F(VxWarpDescriptionTest, WarpNamesGiveTheirBitValues)
{
    EXPECT_EQ(warpTypeFromName(CVxString("general")), 1);
    EXPECT_EQ(warpTypeFromName(CVxString("eyeSizeWarp")), 2);
    // Each known name gives a single bit: 0x4000 is 1 << 14 and 0x400000 is 1 << 22. An unknown
    // name, an empty one or one in the wrong case gives 0, which is no type's bit.
    EXPECT_EQ(warpTypeFromName(CVxString("mouthSizeWarp")), 0x4000);
    EXPECT_EQ(warpTypeFromName(CVxString("philtrumLengthWarp")), 0x400000);
    EXPECT_EQ(warpTypeFromName(CVxString("EyeSizeWarp")), 0);
    EXPECT_EQ(warpTypeFromName(CVxString("")), 0);
}

TEST_F(VxWarpDescriptionTest, TheFirstPointOfTheEyeSizeWarpReadsAsWritten)
{
    // The blank after the first comma of bias is deliberate: the triple must still read as 0.1,
    // -0.05, 0.
    const SVxWarpDescription description = Read("<warp type=\"general\" landmarksType=\"106\">"
        + pointXml("id=\"74\" op=\"zoom\" bias=\"(0.1, -0.05,0)\" trans=\"(0.7,0.75,0)\" ellipse=\"(0.4,1.5,0)\"")
        + "</warp>", 1);
    EXPECT_EQ(description.landmarksType, VxLandmarks106);
    ASSERT_EQ(description.points.size(), 1u);
    const SVxWarpControlPoint& point = description.points[0];
    EXPECT_EQ(point.id, 74);
    EXPECT_EQ(point.op, VxWarpOpZoom);
    EXPECT_EQ(point.warpType, 1);
    EXPECT_FLOAT_EQ(point.bias[0], 0.1f);
    EXPECT_FLOAT_EQ(point.bias[1], -0.05f);
    EXPECT_FLOAT_EQ(point.trans[1], 0.75f);
    EXPECT_FLOAT_EQ(point.ellipse[0], 0.4f);
    EXPECT_FLOAT_EQ(point.ellipse[1], 1.5f);
    EXPECT_EQ(Logged(), "");
}

TEST_F(VxWarpDescriptionTest, TypeAndLayoutDecideWhetherPointsAreRead)
{
    const std::string point = pointXml("id=\"1\" op=\"distortion\"");
    // Without a type attribute the points are read for the requested type, and without a layout it
    // becomes 106. A type that differs from the request, or is unknown, leaves the description
    // untouched at 0 and no points. The last row also ends with layout 0 but keeps its point, so a
    // layout of 0 alone doesn't mean the element was passed over.
    const struct {
        const char* warp;
        std::int32_t requested;
        std::int32_t landmarksType;
        std::size_t points;
    } cases[] = {
        { "<warp>", 8, VxLandmarks106, 1 },
        { "<warp type=\"faceWidthWarp\">", 8, VxLandmarks106, 1 },
        { "<warp type=\"faceWidthWarp\">", 1, 0, 0 },
        { "<warp type=\"noSuchWarp\">", 1, 0, 0 },
        { "<warp landmarksType=\"68\">", 1, 0, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warp);
        const SVxWarpDescription description = Read(std::string(c.warp) + point + "</warp>", c.requested);
        EXPECT_EQ(description.landmarksType, c.landmarksType);
        EXPECT_EQ(description.points.size(), c.points);
    }
}

TEST_F(VxWarpDescriptionTest, MalformedTriplesDropTheirPointOrEndTheReading)
{
    // Ids 1, 2 and 3 carry two, four and no numbers, and each loses only its own point. Id 4 sits
    // one level deeper, and id 5 is complete. The sixth element stops everything, so id 7 is never
    // reached although it is well formed, which leaves 4 and 5.
    const SVxWarpDescription description = Read("<warp>" + pointXml("id=\"1\" op=\"zoom\" bias=\"(1,2)\"")
        + pointXml("id=\"2\" op=\"zoom\" trans=\"(1,2,3,4)\"") + pointXml("id=\"3\" op=\"zoom\" ellipse=\"()\"")
        + "<group>" + pointXml("id=\"4\" eclipse=\"(0.5,2,10)\"") + "</group>"
        + pointXml("id=\"5\" op=\"bend\" ellipse=\"(1,1,1)\" eclipse=\"(2,2,2)\"")
        + pointXml("trans=\"1,2,3\"") + pointXml("id=\"7\" op=\"zoom\"") + "</warp>", 1);
    // The nested point is read; the unbracketed trans ends the reading.
    ASSERT_EQ(description.points.size(), 2u);
    // The op comes from a point that was itself dropped: ids 1 to 3 all said zoom and none was
    // kept.
    EXPECT_EQ(description.points[0].id, 4);
    // Its op is carried over from the point before.
    EXPECT_EQ(description.points[0].op, VxWarpOpZoom);
    EXPECT_FLOAT_EQ(description.points[0].ellipse[2], 10);
    EXPECT_EQ(description.points[1].id, 5);
    // An op that is present but unknown becomes none; only a missing one takes over the earlier
    // value.
    EXPECT_EQ(description.points[1].op, VxWarpOpNone);
    // With both spellings on one point, "ellipse" wins over "eclipse": 1, not 2.
    EXPECT_FLOAT_EQ(description.points[1].ellipse[0], 1);
    const std::string logged = Logged();
    EXPECT_THAT(logged, ::testing::HasSubstr("Invalid control point!"));
    EXPECT_THAT(logged, ::testing::HasSubstr("Invalid trans vector!"));
    EXPECT_THAT(logged, ::testing::HasSubstr("Invalid ellipse param!"));
}

TEST_F(VxWarpDescriptionTest, ADescriptionKeepsAtMostItsBoundOfPoints)
{
    std::string xml = "<warp>";
    // Ten more than the bound, so a reader that ignored it would return ten points too many.
    for (std::size_t i = 0; i < kVxMaxWarpControlPoints + 10; ++i)
        xml += pointXml("id=\"3\" op=\"zoom\"");
    const SVxWarpDescription description = Read(xml + "</warp>", 1);
    EXPECT_EQ(description.points.size(), kVxMaxWarpControlPoints);
}

TEST_F(VxWarpDescriptionTest, TheFileLoaderReadsTheFirstTopLevelWarp)
{
    const CVxString path = folder.makeFile("face.xml",
        "<?xml version=\"1.0\"?><root><warp>" + pointXml("id=\"9\" op=\"zoom\"") + "</warp></root>");
    SVxWarpDescription description;
    // True although the warp below the root is not read: the result tells that the file could be
    // loaded, not that it held points.
    EXPECT_TRUE(VxReadWarpDescriptionFile(path, 1, &description));
    EXPECT_TRUE(description.points.empty());

    const CVxString second = folder.makeFile("second.xml",
        "<!-- face --><warp>" + pointXml("id=\"9\" op=\"zoom\"") + "</warp>");
    EXPECT_TRUE(VxReadWarpDescriptionFile(second, 1, &description));
    // The description is used again, but the first file left it empty, so this one point can only
    // come from the second.
    ASSERT_EQ(description.points.size(), 1u);
    EXPECT_EQ(description.points[0].id, 9);

    EXPECT_FALSE(VxReadWarpDescriptionFile(folder.pathOf("missing.xml"), 1, &description));
    EXPECT_THAT(Logged(), ::testing::HasSubstr("Warp Description file loading failed"));
}
