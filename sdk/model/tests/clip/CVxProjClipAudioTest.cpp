/*
 * Checks a clip's sound settings, its list of audio effects and the replacement of its media file.
 * Edits go through the clip, and the tests read back both its state and the fixture context's
 * record of released resources, whose growth shows that an edit stopped the engine. File lengths
 * are given in milliseconds, clip times in microseconds.
 */
#include "CVxProjAudioFx.h"
#include "ProjClipFixture.h"

#include <gtest/gtest.h>

namespace {

using ProjClipAudioTest = ProjClipFixture;

TEST_F(ProjClipAudioTest, GainsAndFadesStoreNegativesAsZero)
{
    CVxProjClip* clip = addSound(1000);
    clip->setVolumeGain(-1.0f, 2.0f);
    // The start values differ from every expected result, so a getter that wrote nothing would be
    // noticed.
    float left = -5;
    float right = -5;
    clip->getVolumeGain(&left, &right);
    EXPECT_EQ(left, 0.0f);
    EXPECT_EQ(right, 2.0f);
    clip->getVolumeGain(nullptr, &right);

    clip->setAudioFadeInDuration(-10);
    clip->setAudioFadeOutDuration(300000);
    EXPECT_EQ(clip->getAudioFadeInDuration(), 0);
    EXPECT_EQ(clip->getAudioFadeOutDuration(), 300000);
}

TEST_F(ProjClipAudioTest, EffectListKeepsIndicesInOrder)
{
    CVxProjClip* clip = addSound(1000);
    CVxRefPtr<CVxProjAudioFx> echo;
    CVxRefPtr<CVxProjAudioFx> reverb;
    CVxRefPtr<CVxProjAudioFx> first;
    ASSERT_TRUE(clip->appendAudioFx("Audio Echo", &echo));
    // An index past the end, such as 99, appends. The insertion at 0 then shifts the others,
    // giving Wahwah, Echo, Reverb, and each effect's stored index has to follow.
    ASSERT_TRUE(clip->insertAudioFx("Audio Reverb", 99, &reverb));
    ASSERT_TRUE(clip->insertAudioFx("Audio Wahwah", 0, &first));
    EXPECT_FALSE(clip->appendAudioFx("No Such Audio Effect"));
    EXPECT_FALSE(clip->appendAudioFx(CVxByteArray()));

    ASSERT_EQ(clip->getAudioFxCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(clip->getAudioFxByIndex(i)->listIndex(), i);
    EXPECT_EQ(clip->getAudioFxByIndex(1), echo.get());
    EXPECT_EQ(clip->getAudioFxByIndex(3), nullptr);
    EXPECT_EQ(echo->getOutPoint(), -1);
    EXPECT_NE(echo->effectInstance()->itemId(), reverb->effectInstance()->itemId());

    const auto stops = context.released.size();
    ASSERT_TRUE(clip->removeAudioFx(0));
    EXPECT_GT(context.released.size(), stops);
    EXPECT_TRUE(first->isDetached());
    EXPECT_EQ(echo->listIndex(), 0);
    EXPECT_EQ(reverb->listIndex(), 1);
    // Two effects are left with indices 0 and 1, so index 2 is refused.
    EXPECT_FALSE(clip->removeAudioFx(2));
}

TEST_F(ProjClipAudioTest, VolumeEffectIsMadeOnceOutsideTheList)
{
    CVxProjClip* clip = addSound(1000);
    // The first call creates the effect and later calls return the same one. It is not counted in
    // the list, so list indices are unaffected by it.
    CVxProjAudioFx* volume = clip->getAudioVolumeFx();
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->getFxName(), CVxByteArray("Audio Volume"));
    EXPECT_EQ(clip->getAudioVolumeFx(), volume);
    EXPECT_EQ(clip->getAudioFxCount(), 0);
}

TEST_F(ProjClipAudioTest, ChangingTheFileChecksItsKind)
{
    CVxProjClip* video = addStill(0, 1000000);
    CVxProjClip* sound = addSound(3000);
    const CVxString stillPath = video->getFilePath();
    const auto stops = context.released.size();
    // Setting the path the clip already has succeeds without touching the engine.
    EXPECT_TRUE(video->changeFilePath(stillPath));
    EXPECT_EQ(context.released.size(), stops);

    struct SCase {
        CVxProjClip* clip;
        CVxString path;
        const char* message;
    };
    const SCase refused[] = {
        { video, wav(500), "clip type is mismatched" },
        { sound, still(), "clip type is mismatched" },
        { sound, CVxString::fromUtf8((media.folder() + "/missing.wav").c_str()), "Failed to get av file info: " },
    };
    for (const SCase& c : refused) {
        const CVxString before = c.clip->getFilePath();
        // Starting from true makes sure that the false comes from the call itself. A refused
        // change must also leave the old path in place.
        bool changed = true;
        const std::string log = debugOutputOf([&] { changed = c.clip->changeFilePath(c.path); });
        EXPECT_FALSE(changed);
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_EQ(c.clip->getFilePath(), before);
    }
}

TEST_F(ProjClipAudioTest, ShorterFileMovesTheTrimWindowToItsStart)
{
    CVxProjClip* sound = addSound(3000);
    // The window now covers 2000000 to 3000000, which lies wholly beyond the end of the 1000000
    // long replacement. It keeps its length and moves to 0, so the clip's length on the track does
    // not change.
    ASSERT_EQ(sound->changeTrimInPoint(2000000, true), 2000000);
    ASSERT_TRUE(sound->changeFilePath(wav(1000)));
    EXPECT_EQ(sound->getTrimIn(), 0);
    EXPECT_EQ(sound->getTrimOut(), 1000000);
    EXPECT_EQ(sound->getOutPoint() - sound->getInPoint(), 1000000);
}

} // namespace
