#include "CVxProjAudioTransition.h"
#include "CVxProjVideoTransition.h"
#include "IVxEffectContext.h"
#include "IVxEffectDescriptor.h"
#include "ProjClipFixture.h"

#include <gtest/gtest.h>

namespace {

struct ProjTransitionTest : ProjClipFixture {
    // Default transitions on: a context without 0x20000.
    ProjTransitionTest()
        : ProjClipFixture(0x4)
    {
    }

    // A reference of the test's own, so that the transition outlives its removal from the track.
    CVxRefPtr<CVxProjTransition> heldTransition(std::uint32_t sourceClipIndex)
    {
        CVxProjTransition* transition = videoTrack->getTransitionBySourceClipIndex(sourceClipIndex);
        if (transition)
            transition->addRef();
        return CVxRefPtr<CVxProjTransition>(transition);
    }
};

TEST_F(ProjTransitionTest, TouchingClipsGetTheDefaultTransitions)
{
    addStill(0, 1000000);
    addStill(0, 1000000);
    addStill(0, 1000000);
    CVxRefPtr<CVxProjTransition> first = heldTransition(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getFxName(), CVxByteArray("Fade"));
    EXPECT_EQ(first->getDuration(), 1000000);
    EXPECT_EQ(first->getSourceClip(), videoTrack->getClipByIndex(0));
    EXPECT_EQ(first->getTargetClip(), videoTrack->getClipByIndex(1));
    EXPECT_NE(videoTrack->getTransitionBySourceClipIndex(1), nullptr);
    EXPECT_EQ(videoTrack->getTransitionBySourceClipIndex(2), nullptr);

    // Inserting before clip 1 replaces the cut 0 -> 1 by two new cuts and moves the old 1 -> 2 on.
    CVxRefPtr<CVxProjTransition> later = heldTransition(1);
    videoTrack->insertClipTrimmed(still(), 0, 500000, 1);
    EXPECT_TRUE(first->isDetached());
    EXPECT_EQ(videoTrack->getTransitionBySourceClipIndex(2), later.get());
    EXPECT_EQ(later->sourceClipIndex(), 2);
    EXPECT_EQ(later->getTargetClip(), videoTrack->getClipByIndex(3));
    EXPECT_NE(videoTrack->getTransitionBySourceClipIndex(0), nullptr);
    EXPECT_NE(videoTrack->getTransitionBySourceClipIndex(1), nullptr);
}

TEST_F(ProjTransitionTest, DurationHasAFloorAndTheMatchModeIsKept)
{
    addSound(1000);
    addSound(1000);
    auto* transition = audioTrack->getTransitionBySourceClipIndex(0);
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getFxName(), CVxByteArray("Audio Fading"));
    struct SCase {
        std::int64_t requested;
        std::int64_t stored;
    };
    for (const SCase c : { SCase { 50000, 100000 }, SCase { 2000000, 2000000 } }) {
        transition->setDuration(c.requested, 3);
        EXPECT_EQ(transition->getDuration(), c.stored);
        EXPECT_EQ(transition->getMatchMode(), 3);
    }
    EXPECT_EQ(transition->getEngineFloat(), 1.0f);
    EXPECT_FALSE(transition->getEngineFlag());
}

TEST_F(ProjTransitionTest, AudioTrackSetsAndRemovesBuiltinTransitions)
{
    addSound(1000);
    addSound(1000);
    CVxRefPtr<CVxProjAudioTransition> echo;
    EXPECT_FALSE(audioTrack->setBuiltinTransition(1, "Audio Fading", &echo));
    ASSERT_TRUE(audioTrack->setBuiltinTransition(0, "Audio Fading", &echo));
    EXPECT_EQ(audioTrack->getTransitionBySourceClipIndex(0), echo.get());
    ASSERT_TRUE(audioTrack->setBuiltinTransition(0, CVxByteArray()));
    EXPECT_EQ(audioTrack->getTransitionBySourceClipIndex(0), nullptr);
    EXPECT_TRUE(echo->isDetached());
}

TEST_F(ProjTransitionTest, TheEngineReachesTheBuiltinEffect)
{
    addStill(0, 1000000);
    addStill(0, 1000000);
    auto* transition = videoTrack->getTransitionBySourceClipIndex(0);
    ASSERT_NE(transition, nullptr);
    IVxEffectDescriptor* descriptor = nullptr;
    ASSERT_TRUE(transition->getEffectDescriptor(&descriptor));
    ASSERT_NE(descriptor, nullptr);
    descriptor->Release();
    EXPECT_FALSE(transition->applySettings(nullptr, 0));
    IVxEffectDescriptor* extra = descriptor;
    EXPECT_FALSE(transition->getExtraEffectDescriptor(0, &extra));
    EXPECT_EQ(extra, nullptr);
    CVxComPtr<IVxEffectContext> context;
    transition->getExtraEffectObject(0, &context);
    EXPECT_FALSE(context);
}

struct NoDefaultTransitionTest : ProjClipFixture { };

TEST_F(NoDefaultTransitionTest, ContextFlagTurnsThemOff)
{
    addStill(0, 1000000);
    addStill(0, 1000000);
    EXPECT_EQ(videoTrack->getTransitionBySourceClipIndex(0), nullptr);
}

TEST_F(NoDefaultTransitionTest, VideoTransitionsAreSetAtCutsOfTouchingClipsOnly)
{
    addStill(0, 1000000);
    addStill(0, 1000000);
    // One microsecond after the second clip: no cut there.
    ASSERT_GE(videoTrack->addClip(still(), 2000001, 0, 1000000), 0);
    CVxRefPtr<CVxProjVideoTransition> made;
    ASSERT_TRUE(videoTrack->setBuiltinTransition(0, "Fade", &made));
    ASSERT_TRUE(made);
    EXPECT_EQ(videoTrack->getTransitionBySourceClipIndex(0), made.get());
    EXPECT_EQ(made->getFxName(), CVxByteArray("Fade"));
    EXPECT_FALSE(made->isPackaged());
    EXPECT_EQ(made->origin(), 0);
    EXPECT_EQ(made->sourceClipIndex(), 0);

    CVxRefPtr<CVxProjVideoTransition> refused;
    std::string log = debugOutputOf([&] { EXPECT_FALSE(videoTrack->setBuiltinTransition(1, "Fade", &refused)); });
    EXPECT_FALSE(refused);
    EXPECT_NE(log.find("This is not a valid cut point!"), std::string::npos);
    // After the last clip there is no cut at all: refused without a word.
    log = debugOutputOf([&] {
        EXPECT_FALSE(videoTrack->setBuiltinTransition(2, "Fade"));
        EXPECT_FALSE(videoTrack->setPackagedTransition(2, CVxString(CVxLatin1String("theme"))));
    });
    EXPECT_EQ(log.find("valid cut"), std::string::npos);

    const CVxString unknownPackage(CVxLatin1String("5A3D0C1E-no-such-package"));
    log = debugOutputOf([&] {
        EXPECT_FALSE(videoTrack->setBuiltinTransition(0, "No Such Transition"));
        EXPECT_FALSE(videoTrack->setPackagedTransition(0, unknownPackage));
    });
    EXPECT_NE(log.find("Invalid video transition package id 5A3D0C1E-no-such-package"), std::string::npos);
    EXPECT_EQ(videoTrack->getTransitionBySourceClipIndex(0), made.get());
    EXPECT_FALSE(made->isDetached());
}

TEST_F(NoDefaultTransitionTest, AnEmptyNameAnEmptyPackageOrTheAbsentThemeRemoveTheTransition)
{
    addStill(0, 1000000);
    addStill(0, 1000000);
    const struct {
        const char* name;
        bool packaged;
    } removals[] = { { "", false }, { "", true }, { "theme", true } };
    for (const auto& removal : removals) {
        CVxRefPtr<CVxProjVideoTransition> made;
        ASSERT_TRUE(videoTrack->setBuiltinTransition(0, "Fade", &made));
        const bool removed = removal.packaged
            ? videoTrack->setPackagedTransition(0, CVxString(CVxLatin1String(removal.name)))
            : videoTrack->setBuiltinTransition(0, CVxByteArray(removal.name));
        EXPECT_TRUE(removed) << removal.name;
        EXPECT_EQ(videoTrack->getTransitionBySourceClipIndex(0), nullptr) << removal.name;
        EXPECT_TRUE(made->isDetached()) << removal.name;
    }
}

} // namespace
