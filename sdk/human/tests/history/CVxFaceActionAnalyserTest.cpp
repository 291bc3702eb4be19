/*
 * Feeds an analyser one list of faces per frame and reads back the blink, head turn and head raise
 * flags it writes into them. The analyser keeps a history per face id between calls, so a flag
 * depends on the frames before it and on their order. A face missing from a frame loses its
 * history.
 */
#include "CVxFaceActionAnalyser.h"
#include "VxFaceTemplate.h"

#include <gtest/gtest.h>

namespace {

// The template face, 147 pixels wide, with each eye's lids set open apart (in pixels).
SVxFaceDetection faceWithEyes(int id, float left, float right, float yaw = 0, float pitch = 0)
{
    SVxFaceDetection face;
    face.id = id;
    for (int i = 0; i < 106; ++i) {
        const auto v = VxFaceTemplateVertex(i);
        face.landmarks.insert(face.landmarks.end(), { v[0] + 300, v[1] + 300 });
    }
    // The lids are placed evenly around y = 285, and x is left as the template has it.
    const auto setLids = [&face](int upper, int lower, float open) {
        face.landmarks[std::size_t(upper) * 2 + 1] = 285 - open / 2;
        face.landmarks[std::size_t(lower) * 2 + 1] = 285 + open / 2;
    };
    setLids(72, 73, left);
    setLids(75, 76, right);
    // The width is the divisor for eye openness, so 12 pixels count as 12 / 147, about 0.082.
    face.rect = { 300 - 73.5f, 250, 300 + 73.5f, 400 };
    face.yaw = yaw;
    face.pitch = pitch;
    return face;
}

// Returns the flag of the last frame, or -1 if there were no frames. The list is rebuilt for each
// frame, so a flag written earlier is not carried over in the face itself.
float runFrames(CVxFaceActionAnalyser& analyser, const std::vector<SVxFaceDetection>& frames, int action)
{
    float last = -1;
    for (const SVxFaceDetection& frame : frames) {
        std::vector<SVxFaceDetection> faces = { frame };
        analyser.update(faces);
        last = faces[0].faceActions[std::size_t(action)];
    }
    return last;
}

} // namespace

TEST(CVxFaceActionAnalyserTest, AFaceWithOneEyeWiderOpenDoesNotBlink)
{
    CVxFaceActionAnalyser analyser;
    std::vector<SVxFaceDetection> faces = { faceWithEyes(3, 4, 14) };
    for (int frame = 0; frame < 10; ++frame) {
        faces = { faceWithEyes(3, 4, 14) };
        analyser.update(faces);
        EXPECT_EQ(faces[0].faceActions[VxFaceAction::Blink], 0.0f) << "frame " << frame;
    }
    const SVxFaceActionHistory& history = analyser.histories().at(3);
    // Ten frames went in, and the history keeps the latest six.
    EXPECT_EQ(history.leftEyeOpenness.size(), 6u);
    EXPECT_FLOAT_EQ(history.rightEyeOpenness.back(), 14.0f / 147.0f);
}

TEST(CVxFaceActionAnalyserTest, BlinksTurnsAndRaisesAreFlagged)
{
    CVxFaceActionAnalyser blinking;
    std::vector<SVxFaceDetection> frames;
    // Six frames fill the history, with the dip at the fourth, leaving two frames for the eye to
    // open again.
    for (float open : { 12.0f, 12.0f, 12.0f, 2.0f, 12.0f, 12.0f })
        frames.push_back(faceWithEyes(1, open, 12));
    EXPECT_EQ(runFrames(blinking, frames, VxFaceAction::Blink), 1.0f);

    // A new analyser for each movement, since the frames all use id 1 and would otherwise extend
    // the previous history.
    CVxFaceActionAnalyser turning;
    frames.clear();
    for (float yaw : { 0.0f, 4.0f, 8.0f, 12.0f })
        frames.push_back(faceWithEyes(1, 12, 12, yaw));
    EXPECT_EQ(runFrames(turning, frames, VxFaceAction::HeadTurn), 1.0f);

    CVxFaceActionAnalyser raising;
    frames.clear();
    // A rise of 11 over three frames is enough, so this flag does not wait for a full history.
    for (float pitch : { -5.0f, 0.0f, 6.0f })
        frames.push_back(faceWithEyes(1, 12, 12, 0, pitch));
    EXPECT_EQ(runFrames(raising, frames, VxFaceAction::HeadRaise), 1.0f);
}

TEST(CVxFaceActionAnalyserTest, AFaceThatLeavesLosesItsHistory)
{
    CVxFaceActionAnalyser analyser;
    std::vector<SVxFaceDetection> faces = { faceWithEyes(1, 12, 12, 0), faceWithEyes(2, 12, 12, 0) };
    analyser.update(faces);
    faces = { faceWithEyes(2, 12, 12, 20) };
    analyser.update(faces);
    // Face 2 is flagged for going from 0 to 20, which shows its history outlived the removal of
    // face 1.
    EXPECT_EQ(faces[0].faceActions[VxFaceAction::HeadTurn], 1.0f);
    EXPECT_EQ(analyser.histories().count(1), 0u);

    // Yaw 40 is far from the 0 stored for this id at first. Had the old history survived, the head
    // turn flag would be set.
    SVxFaceDetection returning = faceWithEyes(1, 12, 12, 40);
    returning.faceActions[VxFaceAction::Blink] = 1;
    returning.faceActions[VxFaceAction::HeadTurn] = 1;
    returning.faceActions[VxFaceAction::MouthOpenness] = 0.5f;
    faces = { returning };
    analyser.update(faces);
    EXPECT_EQ(faces[0].faceActions[VxFaceAction::Blink], 0.0f) << "a new entry clears the flags";
    EXPECT_EQ(faces[0].faceActions[VxFaceAction::HeadTurn], 0.0f);
    EXPECT_EQ(faces[0].faceActions[VxFaceAction::MouthOpenness], 0.5f) << "what the analyser does not set stays";
    faces.clear();
    analyser.update(faces);
    EXPECT_TRUE(analyser.histories().empty());
}
