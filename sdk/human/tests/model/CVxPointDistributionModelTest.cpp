/*
 * Checks that a point distribution model is read correctly from a built-in template chosen by
 * type, from a registered resource that takes the template's place, and from a model file on disk.
 * The file bytes are put together in memory as matrix records, first the mean, then the basis,
 * then the variances, and go through the temporary folder where a path is needed. Good input is
 * judged by counts and coordinates, bad input by the log text and by the model staying empty. The
 * last test calls the record reader directly to follow its offset.
 */
#include "CVxPointDistributionModel.h"
#include "CTemporaryFolder.h"
#include "CTestResourceBundle.h"
#include "FaceModelFiles.h"
#include "LoggerTest.h"
#include "VxFaceTemplate.h"
#include "VxMatrixRecord.h"

#include <gmock/gmock.h>

#include <climits>

using ::testing::HasSubstr;

namespace {

// The header is written without values and the zero payload is sized separately, so a record can
// claim more than it holds: 9 rows by 2 columns of type 5 call for 72 bytes, yet a caller may
// append 71.
std::string modelRecord(std::int32_t rows, std::int32_t cols, std::int32_t type, std::size_t payloadBytes)
{
    FaceModelFiles::SRecord r { rows, cols, type, {} };
    return FaceModelFiles::record(r) + std::string(payloadBytes, '\0');
}

const std::vector<float> kThreePoints = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };

} // namespace

class CVxPointDistributionModelTest : public LoggerTest {
protected:
    CTemporaryFolder m_folder;
};

TEST_F(CVxPointDistributionModelTest, EveryBuiltInTemplateLoadsWithItsPointCount)
{
    // Indexed by type, so the order matters: entry 1 is the face with 106 points, entry 6 the quad
    // with 4.
    const int pointCounts[] = { 3, 106, 6, 44, 26, 64, 4, 2, 38 };
    for (int type = 0; type < 9; ++type) {
        CVxPointDistributionModel model;
        ASSERT_TRUE(model.loadModel(type)) << type;
        EXPECT_EQ(model.pointCount(), pointCounts[type]) << type;
        EXPECT_EQ(model.type(), type);
        EXPECT_TRUE(model.basis().isEmpty());
        EXPECT_TRUE(model.eigenvalues().isEmpty());
        EXPECT_EQ(model.mean().cols(), 1);
    }

    CVxPointDistributionModel quad;
    ASSERT_TRUE(quad.loadModel(6));
    // The mean is a single column with all x first, then all y, then all z. Three rows of four
    // values, transposed, give one corner per row, ready to compare as x, y, z triples.
    const CVxFloatMatrix corners = quad.meanShape().reshape(1, 3).transposed();
    EXPECT_EQ(std::vector<float>(corners.ptr(), corners.ptr() + 12),
        (std::vector<float> { -70, -70, 0, 70, -70, 0, 70, 70, 0, -70, 70, 0 }));

    CVxPointDistributionModel face;
    ASSERT_TRUE(face.loadModel(1));
    float low = 0, high = 0;
    // Rows 0 to 105 are the x coordinates alone. The y coordinates start at row 106, which is why
    // vertex 46 has its y at row 106 + 46.
    face.mean().region({ 0, 0, 0, 105 }).minMax(&low, &high);
    EXPECT_EQ(low, -73.5f);
    EXPECT_EQ(high, 73.5f);
    EXPECT_EQ(*face.mean().at(106 + 46, 0), VxFaceTemplateVertex(46)[1]);
}

TEST_F(CVxPointDistributionModelTest, AnUnknownTypeLogsBothMessages)
{
    for (int type : { 9, -1 }) {
        CVxPointDistributionModel model;
        bool loaded = true;
        const std::string log = debugOutputOf([&] { loaded = model.loadModel(type); });
        EXPECT_FALSE(loaded);
        EXPECT_THAT(log, HasSubstr("Failed to open file:  due to: "));
        EXPECT_THAT(log, HasSubstr("Failed to Read PE model with type " + std::to_string(type)));
        // A refused type is not remembered, so the empty optional still tells that nothing was
        // loaded.
        EXPECT_FALSE(model.type().has_value());
    }
}

TEST_F(CVxPointDistributionModelTest, AnOverrideResourceWinsOverTheDefault)
{
    // The bundle holds a three-point model under the path used for type 1, so a count of 3 instead
    // of 106 shows which source was read.
    CTestResourceBundle bundle({ { "pe/model/pdm_106.model", FaceModelFiles::modelFile(kThreePoints) } });
    ASSERT_TRUE(bundle.registerData());
    CVxPointDistributionModel model;
    ASSERT_TRUE(model.loadModel(1));
    EXPECT_EQ(model.pointCount(), 3);
    // The points are listed as x, y, z triples but the mean holds 1, 4, 7, 2, 5, 8, 3, 6, 9, so
    // row 3 is the first point's y.
    EXPECT_EQ(*model.mean().at(3, 0), 2.0f);
}

TEST_F(CVxPointDistributionModelTest, ModesAndSkippedRecordsAreReadAsWritten)
{
    CVxPointDistributionModel model;
    const std::vector<float> basis = { 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0 };
    ASSERT_TRUE(model.readModelFile(
        m_folder.makeFile("modes.model", FaceModelFiles::modelFile(kThreePoints, basis, { 4, 9 }))));
    EXPECT_EQ(model.modeCount(), 2);
    EXPECT_EQ(model.basis().rows(), 9);

    // A double-precision basis is stepped over whole and leaves the basis empty; the variances
    // behind it are still found.
    const std::string mean = FaceModelFiles::modelFile(kThreePoints).substr(0, 12 + 9 * 4);
    // The 18 doubles take 144 bytes. Stepping over them at four bytes each would stop 72 bytes
    // early and read zeros as the next header instead of the variances.
    const std::string file = mean + modelRecord(9, 2, 6, 9 * 2 * 8) + FaceModelFiles::record({ 1, 2, 5, { 4, 9 } });
    CVxPointDistributionModel skipped;
    ASSERT_TRUE(skipped.readModelFile(m_folder.makeFile("double.model", file)));
    EXPECT_TRUE(skipped.basis().isEmpty());
    EXPECT_EQ(skipped.eigenvalues().cols(), 2);
    EXPECT_EQ(skipped.modeCount(), 0) << "variances without a basis fit rigidly";
}

TEST_F(CVxPointDistributionModelTest, MalformedFilesFailWithoutReadingPastTheirEnd)
{
    const std::string mean = FaceModelFiles::record({ 9, 1, 5, kThreePoints });
    const std::string placeholder = FaceModelFiles::emptyRecord();
    // Apart from the empty file, each case starts with a good mean, so the failure comes in a
    // later record. The product 65536 * 65536 is 2^32, which wraps to 0 in 32 bits and would pass
    // as an empty payload. INT_MAX squared still fits 64 bits, but not once multiplied by the
    // eight bytes of an element.
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        { "empty file", "" },
        { "header cut short", mean + placeholder + placeholder.substr(0, 8) },
        { "negative rows", mean + modelRecord(-3, 2, 5, 24) + placeholder },
        { "negative columns", mean + modelRecord(9, -1, 5, 0) + placeholder },
        { "payload larger than the file", mean + modelRecord(9, 2, 5, 9 * 2 * 4 - 1) + placeholder },
        { "sizes whose product overflows 32 bits", mean + modelRecord(65536, 65536, 5, 16) + placeholder },
        { "largest sizes", mean + modelRecord(INT_MAX, INT_MAX, 6, 16) + placeholder },
        { "unknown element type", mean + modelRecord(1, 1, 9, 4) + placeholder },
        { "skipped payload cut short", mean + modelRecord(2, 2, 6, 31) + placeholder },
    };
    for (const auto& f : files) {
        CVxPointDistributionModel model;
        bool read = true;
        const std::string log
            = debugOutputOf([&] { read = model.readModelFile(m_folder.makeFile("bad.model", f.bytes)); });
        EXPECT_FALSE(read) << f.what;
        EXPECT_THAT(log, HasSubstr("Malformed matrix record in ")) << f.what;
        // The mean had already been read in most cases, so it must not reach the model until the
        // records behind it have been accepted too.
        EXPECT_TRUE(model.mean().isEmpty()) << f.what << ": a failed file changes nothing";
    }
}

TEST(VxMatrixRecordTest, PlaceholdersKeepTheirHeaderConsumed)
{
    const std::string bytes = FaceModelFiles::emptyRecord() + FaceModelFiles::record({ 1, 2, 5, { 3, 4 } });
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t offset = 0;
    CVxFloatMatrix matrix;
    EXPECT_EQ(VxReadMatrixRecord(data, bytes.size(), offset, matrix), EVxMatrixRecordResult::Skipped);
    // Skipping still moves the offset past the 12 header bytes; otherwise the next call would read
    // the same placeholder again.
    EXPECT_EQ(offset, 12u);
    EXPECT_TRUE(matrix.isEmpty());
    EXPECT_EQ(VxReadMatrixRecord(data, bytes.size(), offset, matrix), EVxMatrixRecordResult::Stored);
    EXPECT_EQ(offset, bytes.size());
    EXPECT_EQ(*matrix.at(0, 1), 4.0f);
    // With the offset at the end there is no room for another header, and that counts as
    // malformed, not as a quiet end of data.
    EXPECT_EQ(VxReadMatrixRecord(data, bytes.size(), offset, matrix), EVxMatrixRecordResult::Malformed);
}
