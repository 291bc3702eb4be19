/*
 * Plays timelines that contain another timeline as a clip and checks what the video source hands
 * to its recording input. The fixture builds a parent whose first track plays the test video and
 * whose second nests a timeline by id. Each test varies only that id: a registered child, an id
 * nobody registered, or the parent's own. Playback then fills the recorded operations, child
 * requests and frames, which the tests compare by graph and by time.
 */
#include "VideoSourceTesting.h"

#include <gtest/gtest.h>

namespace {

class CVxStreamingVideoSourceNestingTest : public VideoSourceTest {
protected:
    void SetUp() override
    {
        VideoSourceTest::SetUp();
        makeSourceEngine();
    }

    // A timeline of the test video from frame 0 over [0, 2 s).
    void registerChild(std::int32_t id) { registerClips(id, { { testVideo(), 0, 2 * kSecond, 0, 2 * kSecond } }); }

    // A video clip on the first track and the nested timeline, from its frame 10, on the second.
    void registerParent(std::int32_t id, std::int32_t childId)
    {
        // The nested clip takes child time from frame 10 to frame 35, inside the child's two
        // seconds, so the child has a picture for every parent frame.
        const CVxString path = testVideo();
        CVxEngineTimelineBuilder builder = builderOf();
        const std::uint32_t videoTrack = builder.addVideoTrack(nullptr);
        const std::uint32_t nestTrack = builder.addVideoTrack(nullptr);
        builder.addVideoClip(videoTrack, path, 0, kSecond, 0, kSecond, false, callbackFor(path), 0);
        // The builder takes the child's id without needing that timeline to exist, which lets a
        // test nest an unknown one. On failure the assertion leaves only this helper, before the
        // parent is registered.
        ASSERT_TRUE(builder.addTimelineClipToVideoTrack(
            nestTrack, childId, 0, kSecond, 10 * kFrame, 10 * kFrame + kSecond, false, nullptr, 0));
        registerBuilt(id, builder);
    }
};

TEST_F(CVxStreamingVideoSourceNestingTest, ANestedTimelineGetsAGraphOfItsOwnAtItsMappedTime)
{
    registerChild(2);
    registerParent(1, 2);
    playAndWait(1, 0, -1, 50);

    const std::vector<SRecordedOperation> operations = input().operations();
    ASSERT_EQ(operations.size(), 50u);
    // Operations come in pairs, the parent's and then its child's, so 25 output frames give 50.
    // Parent frame 3, for instance, pairs with child frame 13.
    for (std::size_t i = 0; i < operations.size(); i += 2) {
        const SRecordedOperation& main = operations[i];
        const SRecordedOperation& nested = operations[i + 1];
        EXPECT_TRUE(main.main);
        EXPECT_EQ(main.timelineId, 1);
        EXPECT_EQ(main.graphId, 0);
        EXPECT_FALSE(nested.main);
        EXPECT_EQ(nested.timelineId, 2);
        EXPECT_EQ(nested.graphId, 1);
        EXPECT_EQ(nested.streamingNumber, main.streamingNumber);
        EXPECT_EQ(nested.streamTime, main.streamTime + 10 * kFrame);
    }
    const std::vector<SRecordedChildRequest> links = input().childRequests();
    ASSERT_EQ(links.size(), 25u);
    for (const SRecordedChildRequest& link : links) {
        EXPECT_EQ(link.receivingGraphId, 0);
        EXPECT_EQ(link.attachedGraphId, 1);
        // The nested clip is the second the parent shows.
        EXPECT_EQ(link.nodeId, 1);
    }
    const std::map<std::int64_t, int> parentFrames = frameNumbersByTime(0, 0);
    const std::map<std::int64_t, int> childFrames = frameNumbersByTime(0, 1);
    ASSERT_EQ(parentFrames.size(), 25u);
    ASSERT_EQ(childFrames.size(), 25u);
    for (const auto& [time, number] : parentFrames)
        EXPECT_EQ(number, int(time / kFrame));
    // The child's frames carry the child's time.
    EXPECT_EQ(childFrames.begin()->first, 10 * kFrame);
    // The child plays its file from frame 0, so number and time still agree: its frames run from
    // 10 to 34.
    for (const auto& [time, number] : childFrames)
        EXPECT_EQ(number, int(time / kFrame));
}

TEST_F(CVxStreamingVideoSourceNestingTest, AnUnknownNestedTimelineIsLoggedAndGetsNoGraph)
{
    registerParent(1, 9);
    playAndWait(1, 0, -1, 25);
    EXPECT_TRUE(logged("video source: child timeline is null. timeline id = 9"));
    for (const SRecordedOperation& operation : input().operations())
        EXPECT_TRUE(operation.main);
    EXPECT_EQ(mainOperationCount(), 25u);
    // The processor still learns that the node has a nested input.
    EXPECT_EQ(input().childRequests().size(), 25u);
}

TEST_F(CVxStreamingVideoSourceNestingTest, ATimelineThatNestsItselfPlaysWithoutWalkingForEver)
{
    // Only the parent's own operations and frames are pinned here, not how many nested ones come
    // with them.
    registerParent(1, 1);
    playAndWait(1, 0, -1, 25);
    EXPECT_EQ(mainOperationCount(), 25u);
    for (const auto& [time, number] : frameNumbersByTime())
        EXPECT_EQ(number, int(time / kFrame));
}

} // namespace
