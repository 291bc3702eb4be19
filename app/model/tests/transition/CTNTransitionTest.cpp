// A transition wrapper over the SDK transition at a cut: what it answers from the SDK, what it
// keeps, and what it refuses.
#include "CTNAudioTrack.h"
#include "CTNAudioTransition.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "CVxProjTransition.h"
#include "ModelTesting.h"

namespace {

using CTNTransitionTest = ModelTimelineTest;

TEST_F(CTNTransitionTest, TheDurationGivenIsKeptWhileTheSdkKeepsItsLeast)
{
    CTNVideoTrack* track = timeline->appendVideoTrack();
    ASSERT_NE(track->appendClip(clip), nullptr);
    ASSERT_NE(track->appendClip(clip), nullptr);
    CTNVideoTransition* fade = track->setBuiltinTransition(0, QStringLiteral("Fade"));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getTransitionType(), CTNTransition::kVideoTransition);
    fade->setDuration(50000, 1);
    EXPECT_EQ(fade->getDuration(), 100000);
    EXPECT_EQ(fade->getVxsTransition()->getDuration(), 100000);
    EXPECT_EQ(fade->getMatchMode(), 1);

    // Let go of its SDK transition, the wrapper answers what it kept and takes no change.
    fade->attachVxsTransition(nullptr);
    EXPECT_EQ(fade->getDuration(), 50000);
    EXPECT_EQ(fade->getMatchMode(), 1);
    fade->setDuration(300000, 0);
    EXPECT_EQ(fade->getDuration(), 50000);
    EXPECT_EQ(fade->getMatchMode(), 1);
    EXPECT_TRUE(fade->getTransitionName().isEmpty());
}

TEST_F(CTNTransitionTest, AttachmentsNeedAKeyAValueAndAnSdkTransition)
{
    CTNAudioTrack* track = timeline->appendAudioTrack();
    ASSERT_NE(track->appendClip(sound), nullptr);
    ASSERT_NE(track->appendClip(sound), nullptr);
    CTNAudioTransition* fading = track->setBuiltinAudioTransition(0, QStringLiteral("Audio Fading"));
    ASSERT_NE(fading, nullptr);
    EXPECT_EQ(fading->getTransitionName(), QStringLiteral("Audio Fading"));
    fading->setAttachment(QStringLiteral("tag"), QStringLiteral("kept"));
    fading->setAttachment(QString(), QStringLiteral("lost"));
    fading->setAttachment(QStringLiteral("empty"), QString());
    fading->setAttachment(QStringLiteral("tag"), QString());
    EXPECT_EQ(fading->getAttachment(QStringLiteral("tag")), QStringLiteral("kept"));
    EXPECT_TRUE(fading->getAttachment(QString()).isEmpty());
    EXPECT_EQ(fading->getVxsTransition()->getTemplateAttachments().count(CVxString::fromQString(QString())), 0u);
    EXPECT_EQ(fading->getVxsTransition()->getTemplateAttachments().size(), 1u);
    fading->attachVxsTransition(nullptr);
    fading->setAttachment(QStringLiteral("tag"), QStringLiteral("gone"));
    EXPECT_TRUE(fading->getAttachment(QStringLiteral("tag")).isEmpty());
}

} // namespace
