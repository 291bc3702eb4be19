#include "TNEveryKindTimeline.h"

#include "CTNAudioClipFilter.h"
#include "CTNAudioTrack.h"
#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "TNSpeedCurveText.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

constexpr int kFillPanAndScan = 0;
constexpr int kFillAspectFit = 1;
constexpr int kFillStretch = 2;
constexpr int kBackgroundColour = 0;
constexpr int kBackgroundBlur = 1;
constexpr int kBackgroundImage = 2;

// The clip's positioner: its fill and background modes, a placement of its own and the packages.
bool place(CTNVideoClip& clip, int fill, int background, const QString& picture)
{
    CTNVideoClipFilter* fx = CTNEngineManager::getClipPropertyFx(&clip, true);
    EXPECT_NE(fx, nullptr);
    if (!fx)
        return false;
    fx->setMenuVal("Fill Mode", fill);
    fx->setMenuVal("Background Mode", background);
    fx->setFloatVal("Scale X", 0.75);
    fx->setFloatVal("Scale Y", 0.5);
    fx->setFloatVal("Trans X", 40.0 * (fill + 1));
    fx->setFloatVal("Trans Y", -12.5);
    fx->setFloatVal("Rotation", 15.0);
    fx->setFloatVal("Opacity", 0.9);
    fx->setFloatVal("Anchor X", 2.0);
    fx->setFloatVal("Anchor Y", -3.0);
    fx->setFloatVal("Pan Value", 0.25);
    fx->setFloatVal("Scan Value", 0.5);
    fx->setColorVal("Background Color", { 1.0f, 0.0f, 0.0f, 1.0f });
    fx->setFloatVal("Background Blur Radius", 24.0);
    fx->setStringVal("Background Image", picture);
    fx->setFloatVal("Background Image Pan", 0.125);
    if (fill == kFillPanAndScan) {
        fx->setStringVal("Package Id", QStringLiteral("IN-PACKAGE-1"));
        fx->setStringVal("Post Package2 Id", QStringLiteral("OUT-PACKAGE-2"));
        fx->setFloatVal("Package Effect In", 0.0);
        fx->setFloatVal("Package Effect Out", 200000.0);
        fx->setFloatVal("Package2 Effect In", 200000.0);
        fx->setFloatVal("Package2 Effect Out", 400000.0);
        fx->setAttachment(QStringLiteral("AnimationIn"), QStringLiteral("IN-PACKAGE-1"));
    }
    // A keyframed parameter rides in the positioner's own "fxParams". Its curve's control points
    // (a third of the way each) are written exactly, so that a reopened draft draws the same.
    fx->setFloatValAtTime("Opacity", 0.25, 0);
    fx->setFloatValAtTime("Opacity", 1.0, 300000);
    return true;
}

bool giveEffects(CTNVideoClip& clip)
{
    CTNVideoClipFilter* blur = clip.appendBuiltinFx(QStringLiteral("Fast Blur"));
    CTNVideoClipFilter* rawBlur = clip.appendRawBuiltinFx(QStringLiteral("Fast Blur"));
    EXPECT_TRUE(blur && rawBlur && clip.appendAudioFx(QStringLiteral("Audio Echo")));
    if (!blur || !rawBlur)
        return false;
    blur->setFloatValAtTime("Radius", 2.0, 0);
    blur->setFloatValAtTime("Radius", 12.0, 300000);
    blur->setAttachment(QStringLiteral("TagFilter"), QStringLiteral("soft"));
    rawBlur->setFloatVal("Radius", 6.0);
    rawBlur->setFilterIntensity(0.5f);
    const QSharedPointer<CTNAudioClipFilter> volume = clip.getAudioVolumeFx();
    EXPECT_TRUE(volume);
    if (volume)
        volume->setFloatVal("Left Gain", 0.5);
    return true;
}

bool fillVideoTracks(CTNTimeline& timeline, const STNTestMedia& media)
{
    CTNVideoTrack* first = timeline.appendVideoTrack();
    CTNVideoTrack* second = timeline.appendVideoTrack();
    EXPECT_TRUE(first && second);
    if (!first || !second)
        return false;
    first->setUiIndex(1);
    second->setUiIndex(2);
    first->setVolume(0.8f);
    first->setAttachment(QStringLiteral("trackName"), QStringLiteral("main"));
    auto* moving = qobject_cast<CTNVideoClip*>(first->appendClip(media.video));
    auto* fitted = qobject_cast<CTNVideoClip*>(first->appendClip(media.video, 40000, 360000));
    auto* still = qobject_cast<CTNVideoClip*>(first->appendClip(media.still, 0, 1000000));
    auto* over = qobject_cast<CTNVideoClip*>(second->addClip(media.video, 200000));
    EXPECT_TRUE(moving && fitted && still && over);
    if (!moving || !fitted || !still || !over)
        return false;
    moving->setDisplayName(QStringLiteral("moving.mp4"));
    moving->setPublicPath(cloudPublicPath());
    moving->setCropInfo(QPointF(0.25, -0.5), 1.5f);
    moving->setBlendingMode(3);
    moving->setAudioFadeInDuration(80000);
    moving->setAudioFadeOutDuration(40000);
    moving->setAttachment(QStringLiteral("ZVTemplate-FootageCanReplace"), QStringLiteral("true"));
    fitted->setExtraRotation(2);
    fitted->changeCurvesVariableSpeed(formatCurveSpeedString({ { 0.0, 0.5 }, { 0.5, 2.0 }, { 1.0, 1.0 } }), true);
    still->setImageMotionAnimationEnabled(true);
    still->setImageMotionMode(0);
    over->changeSpeed(2.0f, false);
    over->setVolumeGain(0.25f);
    const QString picture
        = CTNSDKCommonInterface::getAppDataDir() + QStringLiteral("/clipbackground/") + media.backgroundName;
    if (!giveEffects(*moving) || !giveEffects(*over) || !place(*moving, kFillPanAndScan, kBackgroundColour, QString())
        || !place(*fitted, kFillAspectFit, kBackgroundBlur, QString())
        || !place(*still, kFillStretch, kBackgroundImage, picture))
        return false;
    const bool cuts = first->setBuiltinTransition(0, QStringLiteral("Fade"))
        && first->setBuiltinTransition(1, QStringLiteral("Fade"));
    EXPECT_TRUE(cuts);
    if (auto* fade = static_cast<CTNVideoTransition*>(first->getTransitionBySourceClipIndex(1)))
        fade->setDuration(120000, 1);
    return cuts;
}

bool fillAudioTracks(CTNTimeline& timeline, const STNTestMedia& media)
{
    CTNAudioTrack* first = timeline.appendAudioTrack();
    CTNAudioTrack* second = timeline.appendAudioTrack();
    EXPECT_TRUE(first && second);
    if (!first || !second)
        return false;
    first->setUiIndex(3);
    second->setUiIndex(4);
    second->setVolume(0.5f);
    CTNClip* low = first->appendClip(media.tone, 0, 600000);
    CTNClip* high = first->appendClip(media.tone, 100000, 700000);
    CTNClip* late = second->addClip(media.tone, 300000);
    EXPECT_TRUE(low && high && late);
    if (!low || !high || !late)
        return false;
    low->setDisplayName(QStringLiteral("tone.m4a"));
    low->setAudioFadeInDuration(100000);
    high->changeSpeed(1.5f, true);
    late->changeCurvesVariableSpeed(formatCurveSpeedString({ { 0.0, 1.0 }, { 1.0, 0.5 } }), false);
    EXPECT_TRUE(high->appendAudioFx(QStringLiteral("Audio Echo")));
    const QSharedPointer<CTNAudioClipFilter> volume = late->getAudioVolumeFx();
    EXPECT_TRUE(volume);
    if (volume)
        volume->setFloatVal("Right Gain", 0.75);
    late->setAttachment(QStringLiteral("source"), QStringLiteral("library"));
    const bool cut = first->setBuiltinAudioTransition(0, QStringLiteral("Audio Fading"));
    EXPECT_TRUE(cut);
    return cut;
}

} // namespace

bool writeTestMedia(const QString& folder, const QString& video, STNTestMedia* media)
{
    media->video = video;
    media->still = folder + QStringLiteral("/still.png");
    media->tone = folder + QStringLiteral("/tone.m4a");
    media->backgroundName = QStringLiteral("bk1.jpg");
    const QString backgrounds = CTNSDKCommonInterface::getAppDataDir() + QStringLiteral("/clipbackground");
    QImage background(64, 36, QImage::Format_RGB32);
    background.fill(QColor(20, 120, 220));
    return VxWriteTestStill(QFile::encodeName(media->still).toStdString(), 320, 180)
        && VxWriteTestAudio(QFile::encodeName(media->tone).toStdString(), 48000, 2, 1000) && QDir().mkpath(backgrounds)
        && background.save(backgrounds + QLatin1Char('/') + media->backgroundName, "JPG");
}

bool fillEveryKind(CTNTimeline& timeline, const STNTestMedia& media)
{
    return fillVideoTracks(timeline, media) && fillAudioTracks(timeline, media);
}

QString cloudPublicPath()
{
    return QStringLiteral("https://media.invalid/res/moving.mp4");
}

QStringList localFootages(const STNTestMedia& media, bool audio)
{
    STNFootageResInfo footage;
    footage.path = audio ? media.tone : media.video;
    footage.displayName = audio ? QStringLiteral("tone.m4a") : QStringLiteral("moving.mp4");
    return CTNEngineManager::getJsonStrByFootageInfo({ footage }, audio);
}

QString cloudFootageEntry()
{
    SResourceInfo resource;
    resource.id = QStringLiteral("8723");
    resource.thumbnails.insert(0, QStringLiteral("https://media.invalid/res/t0.jpg"));
    resource.thumbnails.insert(2000000, QStringLiteral("https://media.invalid/res/t2.jpg"));
    resource.thumbnailUrlPrefix = QStringLiteral("https://media.invalid/res/strip_");
    resource.thumbnailExtension = QStringLiteral("jpg");
    resource.thumbnailInterval = 500;
    resource.rightChannelUrl = QStringLiteral("https://media.invalid/res/right.wave");
    CTNHttpGetEffectManager::getInstance()->setResourceInfo(cloudPublicPath(), resource);
    STNFootageResInfo footage;
    footage.path = QStringLiteral("/downloads/moving.mp4");
    footage.publicPath = cloudPublicPath();
    footage.displayName = QStringLiteral("moving.mp4");
    footage.resType = QStringLiteral("myRes");
    return CTNEngineManager::getJsonStrByFootageInfo({ footage }, false).value(0);
}
