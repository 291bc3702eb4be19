/*
 * Checks the face box detector on small networks whose outputs are constants, so that expected
 * boxes follow from priors, regressions and scores alone, whatever the picture shows.
 * detectorNet() writes such a network into bytes, and SDetector builds the detector from them and
 * keeps the construction code. The tests then run it, or read back the names, input size and
 * normalisation it settled on. Where a test calls run(), it first asserts a construction code of
 * 0.
 */
#include "CVxFaceDetectorNet.h"

#include "FaceNetTestSupport.h"
#include "FaceNetworkWriter.h"
#include "LogCapture.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Three boxes: the first and second overlap and the second scores lower; the third passes the right
// side. Regressions and scores come out of the network as constants.
const std::vector<float> kDetectorPriors
    = { 0.5f, 0.5f, 0.25f, 0.25f, 0.5f, 0.5f, 0.25f, 0.25f, 0.9f, 0.2f, 0.3f, 0.2f };
// Only the first box is moved: 1 x 0.1 x the prior's 0.25 shifts its centre by 0.025, right in x
// and up in y.
const std::vector<float> kDetectorRegressions
    = { 1.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
// Two values per box, the second being the face score: 0.9, 0.8 and 0.75.
const std::vector<float> kDetectorScores = { 0.1f, 0.9f, 0.2f, 0.8f, 0.25f, 0.75f };

std::vector<std::uint8_t> detectorNet(const std::vector<float>& regressions, const std::vector<float>& scores,
    const std::string& inputName = "input_image")
{
    return writeConstantFaceNet(inputName, 64, 64, 3, { { "boxes", regressions }, { "scores", scores } });
}

// Keeps no copy of the bytes or priors; the tests hold both in locals that outlive the detector.
struct SDetector {
    // An empty vector is passed as a null pointer, which is how the construction cases reach the
    // null checks. The prior count is in floats, 12 for three boxes.
    SDetector(const std::vector<std::uint8_t>& bytes, const std::vector<float>& priors, const SVxcFaceConfig& config,
        SVxcModelVersion version, const SVxcFaceDetectorNames& names = {})
        : net(bytes.empty() ? nullptr : bytes.data(), bytes.size(), priors.empty() ? nullptr : priors.data(),
            static_cast<int>(priors.size()), &code, config, version, 0, names)
    {
    }
    // Has to stay declared before net: members are initialised in this order, so the -1 is in
    // place first and the detector's constructor then overwrites it. The other way round, the -1
    // would wipe out the reported code.
    int code = -1;
    CVxFaceDetectorNet net;
};

TEST(CVxFaceDetectorNetTest, ConstantOutputsGiveTheBoxesWorkedOutByHand)
{
    const std::vector<std::uint8_t> bytes = detectorNet(kDetectorRegressions, kDetectorScores);
    SDetector detector(bytes, kDetectorPriors, faceNetConfig(1), { 1, 2, 0 });
    ASSERT_EQ(detector.code, 0);
    EXPECT_EQ(detector.net.inputWidth(), 64);
    SFaceNetPicture picture(64, 64);
    // Stale values on purpose: the whole vectors are compared below, so a run that appended
    // instead of replacing would fail.
    std::vector<std::int32_t> boxes = { 1, 2 };
    std::vector<float> scores = { 3.0f };
    ASSERT_EQ(detector.net.run(picture.planes, 64, 64, &boxes, &scores, 0.7f, VxPixelFormatRGBA), 0);
    // Box 0: centre (0.525, 0.475), side 0.25 of 64. Box 1 overlaps it. Box 2: 48..67 slid back by 4.
    EXPECT_EQ(boxes, (std::vector<std::int32_t> { 26, 22, 42, 38, 44, 6, 63, 19 }));
    // The middle box's 0.8 passes the 0.7 threshold but is gone, dropped for its overlap with the
    // 0.9 box.
    EXPECT_EQ(scores, (std::vector<float> { 0.9f, 0.75f }));
    // The boxes scale to the size passed, and the threshold is the caller's.
    ASSERT_EQ(detector.net.run(picture.planes, 128, 128, &boxes, &scores, 0.85f, VxPixelFormatBGRA), 0);
    // Box 0 spans 0.4 to 0.65 across and 0.35 to 0.6 down; times 128 that is 51.2, 44.8, 83.2 and
    // 76.8, rounded to the nearest. The third box's 0.75 is now under the threshold.
    EXPECT_EQ(boxes, (std::vector<std::int32_t> { 51, 45, 83, 77 }));
}

TEST(CVxFaceDetectorNetTest, RunRefusesAMissingPictureAndFormatsWithoutAKernel)
{
    const std::vector<std::uint8_t> bytes = detectorNet(kDetectorRegressions, kDetectorScores);
    SDetector detector(bytes, kDetectorPriors, faceNetConfig(1), { 1, 2, 0 });
    ASSERT_EQ(detector.code, 0);
    SFaceNetPicture picture(64, 64);
    std::vector<std::int32_t> boxes;
    std::vector<float> scores;
    EXPECT_EQ(detector.net.run(SVxImagePlanes(), 64, 64, &boxes, &scores, 0.7f, VxPixelFormatRGBA), 1);
    // The picture is the one that NV12 accepts below, so the 5 is about the format alone, while
    // the 1 above is about the missing planes.
    EXPECT_EQ(detector.net.run(picture.planes, 64, 64, &boxes, &scores, 0.7f, VxPixelFormatYUYV422), 5);
    EXPECT_EQ(detector.net.run(picture.planes, 64, 64, &boxes, &scores, 0.7f, VxPixelFormatNV12), 0);
}

TEST(CVxFaceDetectorNetTest, ConstructionCodes)
{
    const std::vector<std::uint8_t> good = detectorNet(kDetectorRegressions, kDetectorScores);
    // 11 floats against the 12 box regressions; the detector reports this with the same code 1 as
    // missing priors.
    const std::vector<float> shortPriors(kDetectorPriors.begin(), kDetectorPriors.end() - 1);
    // The score output one value short of half the box output.
    const std::vector<std::uint8_t> shortScores
        = detectorNet(kDetectorRegressions, std::vector<float>(kDetectorScores.begin(), kDetectorScores.end() - 1));
    const std::vector<std::uint8_t> otherInput = detectorNet(kDetectorRegressions, kDetectorScores, "picture");
    // Present but unreadable as a network, so it gets past the null check and fails later with a
    // code of its own.
    const std::vector<std::uint8_t> garbage(200, 7);
    // The leading true makes the detector take these names instead of its table's. Only the score
    // name differs from what the network holds, so input and box output are found first.
    SVxcFaceDetectorNames missingOutput { true, "input_image", "boxes", "face_scores", -1, -1 };
    struct SCase {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<float> priors;
        SVxcFaceDetectorNames names;
        int code;
        std::string log;
    };
    const std::vector<SCase> cases = {
        { "no bytes", {}, kDetectorPriors, {}, 1, "" },
        { "no priors", good, {}, {}, 1, "" },
        { "priors shorter than the boxes", good, shortPriors, {}, 1, "" },
        { "not a network", garbage, kDetectorPriors, {}, 8, "" },
        { "input of another name", otherInput, kDetectorPriors, {}, 2, "Can't find input: input_image!" },
        { "missing output", good, kDetectorPriors, missingOutput, 3, "Can't find output: face_scores!" },
        { "scores short", shortScores, kDetectorPriors, {}, 4, "" },
    };
    for (const SCase& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        // Held by pointer so that the detector can be built inside the log capture and still be
        // there when its code is read afterwards.
        std::unique_ptr<SDetector> detector;
        const std::string log = engineLogOf([&] {
            detector = std::make_unique<SDetector>(
                testCase.bytes, testCase.priors, faceNetConfig(1), SVxcModelVersion { 1, 2, 0 }, testCase.names);
        });
        EXPECT_EQ(detector->code, testCase.code);
        // An empty expectation means that no name was reported missing, not that the log is empty;
        // other messages are allowed.
        if (testCase.log.empty())
            EXPECT_EQ(log.find("Can't find"), std::string::npos) << log;
        else
            EXPECT_NE(log.find(testCase.log), std::string::npos) << log;
    }
}

TEST(CVxFaceDetectorNetTest, InputSizeIsRequestedInRunModeZeroOnly)
{
    // One box at the network's own 64 x 64. The output grows with the input area, so 256 x 256
    // needs 16 boxes, or 64 prior values.
    const std::vector<std::uint8_t> bytes = detectorNet({ 0, 0, 0, 0 }, { 0, 1 });
    // Enough priors for the larger picture's 16 times more boxes.
    const std::vector<float> priors(4 * 256, 0.5f);
    SDetector tableSize(bytes, priors, faceNetConfig(0), { 1, 1, 0 });
    ASSERT_EQ(tableSize.code, 0);
    EXPECT_EQ(tableSize.net.inputWidth(), 256);
    // Mode 0 again, but this version brings no size of its own, so the network's 64 stays.
    SDetector noRow(bytes, priors, faceNetConfig(0), { 1, 3, 0 });
    ASSERT_EQ(noRow.code, 0);
    EXPECT_EQ(noRow.net.inputWidth(), 64);
    // Width and height differ from each other and from the 256 used for 1.1.0, so a swapped pair
    // or a table size winning over the file's would show.
    const SVxcFaceDetectorNames named { true, "input_image", "boxes", "scores", 128, 192 };
    SDetector fromFile(bytes, priors, faceNetConfig(0), { 1, 1, 0 }, named);
    ASSERT_EQ(fromFile.code, 0);
    EXPECT_EQ(fromFile.net.inputWidth(), 128);
    EXPECT_EQ(fromFile.net.inputHeight(), 192);
    // The same names and version as above; only the run mode differs, and the requested 128 x 192
    // is ignored.
    SDetector otherMode(bytes, priors, faceNetConfig(2), { 1, 1, 0 }, named);
    ASSERT_EQ(otherMode.code, 0);
    EXPECT_EQ(otherMode.net.inputWidth(), 64);
}

TEST(CVxFaceDetectorNetTest, NamesComeFromTheFileOrTheTable)
{
    const std::vector<std::uint8_t> old = writeConstantFaceNet("face/Placeholder", 64, 64, 3,
        { { "face/multibox_head/bbox_pred", kDetectorRegressions },
            { "face/multibox_head/cls_pred", kDetectorScores } });
    // No names are passed, so code 0 means that the version alone led to the input and both
    // outputs under their longer names.
    SDetector oldModel(old, kDetectorPriors, faceNetConfig(1), { 1, 0, 1 });
    EXPECT_EQ(oldModel.code, 0);
    EXPECT_EQ(oldModel.net.boxesName(), "face/multibox_head/bbox_pred");
    const std::vector<std::uint8_t> bytes = detectorNet(kDetectorRegressions, kDetectorScores);
    SDetector newer(bytes, kDetectorPriors, faceNetConfig(1), { 1, 3, 0 });
    EXPECT_EQ(newer.code, 0);
    EXPECT_EQ(newer.net.scoresName(), "scores");
}

TEST(CVxFaceDetectorNetTest, MeanAndScaleTakeOneOrThreeValues)
{
    const std::vector<std::uint8_t> bytes = detectorNet(kDetectorRegressions, kDetectorScores);
    SDetector detector(bytes, kDetectorPriors, faceNetConfig(1), { 1, 2, 0 });
    // A reference, so the expectations below see what the setters change without fetching it
    // again.
    const SVxcFaceNormalisation& norm = detector.net.normalisation();
    EXPECT_EQ(norm.mean[0], 127.0f);
    EXPECT_EQ(norm.greyMean, 127.5f);
    // Two values fit neither form, so the call changes nothing, not even the first entries.
    detector.net.setMean({ 1.0f, 2.0f });
    EXPECT_EQ(norm.mean[1], 127.0f);
    EXPECT_EQ(norm.greyMean, 127.5f);
    // With three values each channel gets its own, and the grey mean takes the first of them.
    detector.net.setMean({ 1.0f, 2.0f, 3.0f });
    EXPECT_EQ(norm.mean[2], 3.0f);
    EXPECT_EQ(norm.greyMean, 1.0f);
    // A single value is spread over the colour channels and the grey scale alike.
    detector.net.setScale({ 0.5f });
    EXPECT_EQ(norm.scale[1], 0.5f);
    EXPECT_EQ(norm.greyScale, 0.5f);
}

} // namespace
