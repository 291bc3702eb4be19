#include "CVxAvatarContextImpl.h"
#include "CVxFaceContextImpl.h"
#include "CVxHandContextImpl.h"
#include "SegmentContext.h"
#include "VxcAvatarFacade.h"
#include "VxcEntryGuard_p.h"
#include "VxcFaceFacade.h"
#include "VxcHandFacade.h"
#include "VxcSegmentFacade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

template <typename Work> std::string detectionLogOf(Work work)
{
    ::testing::internal::CaptureStderr();
    work();
    return ::testing::internal::GetCapturedStderr();
}

struct SEmptySlotCase {
    const char* entry;
    std::function<int()> call;
    int code;
    const char* message;
};

TEST(VxcDetectionFacadeTest, EntriesOnEmptySlotsGiveTheirCodeAndMessage)
{
    CVxFaceContextImpl* face = nullptr;
    CVxHandContextImpl* hand = nullptr;
    CVxAvatarContextImpl* avatar = nullptr;
    SegmentContext* segment = nullptr;
    SVxImagePlanes image;
    std::vector<SVxcFaceResult> faces;
    std::vector<SVxcHandResult> hands;
    std::vector<float> outputs[2];
    const std::int32_t rect[4] = { 0, 0, 9, 9 };
    SVxcSegmentResult result;
    result.width = 77;
    const SEmptySlotCase cases[] = {
        { "face detect", [&] { return VxcFaceDetect(&face, &image, 64, 64, 11, 0, &faces); }, -1, "not init error.\n" },
        { "hand detect", [&] { return VxcHandDetect(&hand, &image, 64, 64, 11, 0, &hands); }, 1, "impl nullptr\n" },
        { "hand param", [&] { return VxcHandSetParam(&hand, 4); }, 1, "impl nullptr\n" },
        { "avatar run", [&] { return VxcAvatarRun(&avatar, &image, 64, 64, 11, 0, rect, outputs, 1, false); }, -1,
            "not init error.\n" },
        { "segment run",
            [&] { return VxcSegmentRun(&segment, &image, 64, 64, 11, 0, &result, true, false, true, false); }, 13, "" },
        { "segment rotate", [&] { return VxcSegmentRotate(&segment, &result, &result, 1, false, false); }, 13, "" },
    };
    for (const SEmptySlotCase& emptySlot : cases) {
        int code = 0;
        EXPECT_EQ(detectionLogOf([&] { code = emptySlot.call(); }), emptySlot.message) << emptySlot.entry;
        EXPECT_EQ(code, emptySlot.code) << emptySlot.entry;
    }
    EXPECT_EQ(result.width, 77);

    const std::string quiet = detectionLogOf([&] {
        VxcFaceSetMaxFaceCount(&face, 2);
        VxcFaceSetScoreThreshold(&face, 0.5f);
        VxcSegmentSetParam(&segment, 3);
        VxcFaceDestroy(&face);
        VxcHandDestroy(&hand);
        VxcAvatarDestroy(&avatar);
        VxcSegmentDestroy(&segment);
    });
    EXPECT_EQ(quiet, "");
    EXPECT_EQ(face, nullptr);
    EXPECT_EQ(segment, nullptr);
}

TEST(VxcDetectionFacadeTest, FailedCreatesKeepWhatTheSlotHeld)
{
    const SVxcFaceConfig faceConfig;
    const SVxcHandConfig handConfig;
    CVxFaceContextImpl* face = nullptr;
    EXPECT_EQ(VxcFaceCreate(&face, "/nonexistent/face.model", &faceConfig), 15);
    EXPECT_EQ(face, nullptr);
    EXPECT_EQ(VxcFaceCreate(&face, "/nonexistent/face.model", nullptr), 15);

    // A second create on a filled slot whose load fails keeps the first context.
    auto* first = new CVxFaceContextImpl;
    face = first;
    EXPECT_EQ(VxcFaceCreate(&face, "/nonexistent/face.model", &faceConfig), 15);
    EXPECT_EQ(face, first);
    VxcFaceDestroy(&face);
    VxcFaceDestroy(&face);
    EXPECT_EQ(face, nullptr);

    auto* firstHand = new CVxHandContextImpl;
    CVxHandContextImpl* hand = firstHand;
    EXPECT_EQ(VxcHandCreate(&hand, "/nonexistent/hand.model", &handConfig), 12);
    EXPECT_EQ(hand, firstHand);
    VxcHandDestroy(&hand);

    CVxAvatarContextImpl* avatar = nullptr;
    EXPECT_EQ(VxcAvatarCreate(&avatar, "/nonexistent/avatar.model", 0), -1);
    EXPECT_EQ(avatar, nullptr);
    auto* firstAvatar = new CVxAvatarContextImpl;
    avatar = firstAvatar;
    int code = 0;
    EXPECT_EQ(detectionLogOf([&] { code = VxcAvatarCreate(&avatar, "/nonexistent/avatar.model", 2); }),
        "try init more than once.\n");
    EXPECT_EQ(code, -1);
    EXPECT_EQ(avatar, firstAvatar);
    VxcAvatarDestroy(&avatar);
}

TEST(VxcDetectionFacadeTest, SegmentCreateLeavesANotReadyContextOnFailure)
{
    SegmentContext* segment = nullptr;
    const std::uint8_t garbage[] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    EXPECT_EQ(VxcSegmentCreate(&segment, garbage, sizeof garbage, 2), 10);
    ASSERT_NE(segment, nullptr);
    SegmentContext* const held = segment;
    EXPECT_EQ(VxcSegmentCreate(&segment, garbage, sizeof garbage, 2), 12);
    EXPECT_EQ(segment, held);
    SVxImagePlanes image;
    SVxcSegmentResult result;
    EXPECT_EQ(VxcSegmentRun(&segment, &image, 64, 64, 11, 0, &result, false, false, false, false), 13);
    VxcSegmentDestroy(&segment);
    VxcSegmentDestroy(&segment);
    EXPECT_EQ(segment, nullptr);
}

TEST(VxcDetectionFacadeTest, FaceSettersStoreTheirValuesOrDefaults)
{
    auto* context = new CVxFaceContextImpl;
    CVxFaceContextImpl* face = context;
    struct SIntCase {
        void (*set)(CVxFaceContextImpl**, int);
        int value;
        std::function<long long()> stored;
        long long expected;
    };
    const SIntCase cases[] = {
        { VxcFaceSetMaxFaceCount, -5, [&] { return context->maxFaceCount; }, 1 },
        { VxcFaceSetMaxFaceCount, 0, [&] { return context->maxFaceCount; }, 0 },
        { VxcFaceSetMaxFaceCount, 6, [&] { return context->maxFaceCount; }, 6 },
        { VxcFaceSetRedetectInterval, -1, [&] { return context->redetectInterval; }, 24 },
        { VxcFaceSetRedetectInterval, 0, [&] { return context->redetectInterval; }, 0 },
        { VxcFaceSetIdleDetectInterval, -1, [&] { return context->idleDetectInterval; }, 8 },
        { VxcFaceSetIdleDetectInterval, 0, [&] { return context->idleDetectInterval; }, 0 },
        { VxcFaceSetIdleDetectInterval, 12, [&] { return context->idleDetectInterval; }, 12 },
    };
    for (const SIntCase& setter : cases) {
        setter.set(&face, setter.value);
        EXPECT_EQ(setter.stored(), setter.expected) << setter.value;
    }

    const float thresholds[][2] = { { 1.0f, 0.9f }, { -0.1f, 0.9f }, { NAN, 0.9f }, { 0.5f, 0.5f }, { 0.0f, 0.0f } };
    for (const auto& threshold : thresholds) {
        VxcFaceSetScoreThreshold(&face, threshold[0]);
        EXPECT_EQ(context->scoreThreshold, threshold[1]) << threshold[0];
    }
    context->modelVersion.major = 2;
    context->scoreThreshold = 0.35f;
    VxcFaceSetScoreThreshold(&face, 0.5f);
    EXPECT_EQ(context->scoreThreshold, 0.35f);

    VxcFaceSetMirror(&face, true);
    VxcFaceSetForgetFaces(&face, true);
    EXPECT_TRUE(context->mirrored);
    EXPECT_TRUE(context->forgetFaces);
    VxcFaceDestroy(&face);
}

TEST(VxcDetectionFacadeTest, RunsRefusePixelFormatsTheirKindDoesNotTake)
{
    auto* faceContext = new CVxFaceContextImpl;
    CVxFaceContextImpl* face = faceContext;
    auto* hand = new CVxHandContextImpl;
    SVxImagePlanes image;
    std::vector<SVxcFaceResult> faces(2);
    std::vector<SVxcHandResult> hands(2);
    EXPECT_EQ(VxcFaceDetect(&face, &image, 64, 64, 7, 0, &faces), 5);
    EXPECT_EQ(VxcFaceDetect(&face, &image, 64, 64, 1, 0, &faces), 5);
    EXPECT_EQ(faces.size(), 2u);
    faceContext->config.runMode = 2;
    // Taken, so the empty picture fails its conversion rather than the format check.
    EXPECT_EQ(VxcFaceDetect(&face, &image, 64, 64, 1, 0, &faces), 14);
    EXPECT_EQ(VxcHandDetect(&hand, &image, 64, 64, 1, 0, &hands), 5);
    EXPECT_EQ(VxcHandDetect(&hand, &image, 64, 64, 12, 0, &hands), 0);
    EXPECT_TRUE(hands.empty());
    EXPECT_EQ(VxcHandSetParam(&hand, -3), 1);
    EXPECT_EQ(hand->param(), 1);
    EXPECT_EQ(VxcHandSetParam(&hand, 5), 5);
    VxcFaceDestroy(&face);
    VxcHandDestroy(&hand);
}

TEST(VxcDetectionFacadeTest, GuardTurnsAnExceptionIntoTheFailureCode)
{
    int code = 0;
    const std::string log = detectionLogOf(
        [&] { code = VxcGuardEntry("VxcFaceDetect", -1, []() -> int { throw std::runtime_error("no memory"); }); });
    EXPECT_EQ(code, -1);
    EXPECT_EQ(log, "VxcFaceDetect: no memory\n");
    EXPECT_EQ(detectionLogOf([] { VxcGuardEntry("VxcHandDestroy", [] { throw 3; }); }),
        "VxcHandDestroy: unknown exception\n");
}

} // namespace
