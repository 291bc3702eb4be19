#include "ModelTesting.h"

#include "CTNClip.h"
#include "CTNTrack.h"
#include "CTNTransition.h"
#include "CVxAssetPackageManager.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjTrack.h"
#include "CVxStreamingContext.h"
#include "VxAssetPackageType.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>

namespace {

std::string bytesOf(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

::testing::AssertionResult installStickerAndCompoundCaption(CVxStreamingContext& context, const QString& sound)
{
    if (!installTestStickerAndCompoundCaption(context, sound))
        return ::testing::AssertionFailure() << "no sticker or compound caption package";
    return ::testing::AssertionSuccess();
}

const char kTestStickerInAnimationId[] = "9E1B2C3D-0000-4E5F-8A9B-0123456789AB";

::testing::AssertionResult installStickerInAnimation(CVxStreamingContext& context)
{
    const QString folder
        = installTestPackage(context, VxAssetTypeAnimatedStickerInAnimation, kTestStickerInAnimationId, QString());
    if (folder.isEmpty() || !writeTestText(folder + "/in-animation.xml", "<key time=\"100\"/>"))
        return ::testing::AssertionFailure() << "no sticker in animation package";
    return ::testing::AssertionSuccess();
}

void ModelTimelineTest::SetUp()
{
    LoggerTest::SetUp();
    context = VxInitStreamingContext(nullptr, 0x22004);
    ASSERT_NE(context, nullptr);
    STestVideoSpec recipe;
    recipe.frameCount = 10;
    ASSERT_TRUE(VxWriteTestVideo(bytesOf(clip), recipe));
    ASSERT_TRUE(VxWriteTestAudio(bytesOf(sound), 48000, 2, 300));
    timeline = makeTimeline(1280, 720);
    ASSERT_NE(timeline, nullptr);
}

void ModelTimelineTest::TearDown()
{
    timeline.reset();
    for (const CVxRefPtr<CVxProjTimeline>& made : sdkTimelines)
        context->removeTimeline(made.get());
    sdkTimelines.clear();
    CVxStreamingContext::destroyInstance();
    LoggerTest::TearDown();
}

std::unique_ptr<CTNTimeline> ModelTimelineTest::makeTimeline(
    std::uint32_t width, std::uint32_t height, std::int32_t flags)
{
    SVxProjVideoSettings video;
    video.width = width;
    video.height = height;
    const SVxRational rate { 25, 1 };
    CVxRefPtr<CVxProjTimeline> sdkTimeline = context->createTimeline(video, rate, SVxProjAudioSettings(), flags);
    if (!sdkTimeline)
        return nullptr;
    sdkTimelines.push_back(sdkTimeline);
    auto wrapper = std::make_unique<CTNTimeline>(video, rate, SVxProjAudioSettings(), flags);
    wrapper->attachVxsTimeline(sdkTimeline);
    return wrapper;
}

CVxRefPtr<CVxProjTimeline> ModelTimelineTest::sdkTimelineOf(const CTNTimeline& wrapper) const
{
    CVxRefPtr<CVxProjTimeline> sdkTimeline;
    wrapper.getVxsTimeline(&sdkTimeline);
    return sdkTimeline;
}

bool appendNamedClips(CTNTrack& track, const QString& path, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        CTNClip* added = track.appendClip(path);
        if (!added)
            return false;
        added->setDisplayName(QLatin1String(name));
    }
    return true;
}

QString displayNames(const CTNTrack& track)
{
    QStringList names;
    for (int index = 0; index < track.getClipCount(); ++index) {
        const CTNClip* clip = track.getClipByIndex(index);
        names.append(clip ? clip->getDisplayName() : QStringLiteral("?"));
    }
    return names.join(QLatin1Char(' '));
}

::testing::AssertionResult agreesWithSdkTrack(const CTNTrack& track)
{
    CVxRefPtr<CVxProjTrack> sdkTrack;
    track.getVxsTrack(&sdkTrack);
    if (!sdkTrack)
        return ::testing::AssertionFailure() << "no SDK track";
    const int count = int(sdkTrack->getClipCount());
    QList<CTNClip*> clips;
    track.getClips(clips);
    if (clips.size() != count)
        return ::testing::AssertionFailure() << clips.size() << " wrappers of " << count << " SDK clips";
    for (int index = 0; index < count; ++index) {
        const CVxProjClip* sdkClip = sdkTrack->getClipByIndex(std::uint32_t(index));
        const CTNClip& wrapper = *clips[index];
        if (wrapper.getVxsProjClip() != sdkClip || wrapper.getFilePath() != sdkClip->getFilePath().toQString()
            || wrapper.getInPoint() != sdkClip->getInPoint() || wrapper.getOutPoint() != sdkClip->getOutPoint())
            return ::testing::AssertionFailure() << "wrapper " << index << " is not of SDK clip " << index;
    }
    // Keys past the cuts are looked at too: a map that lost step keeps entries there.
    for (int index = -2; index < count + 8; ++index) {
        const bool cut = index >= 0 && index + 1 < count;
        const CVxProjTransition* sdkTransition
            = cut ? sdkTrack->getTransitionBySourceClipIndex(std::uint32_t(index)) : nullptr;
        const CTNTransition* wrapper = track.getTransitionBySourceClipIndex(index);
        if ((wrapper ? wrapper->getVxsTransition() : nullptr) != sdkTransition)
            return ::testing::AssertionFailure()
                << "the transition at key " << index << " is " << (wrapper ? "not the SDK's" : "not wrapped");
        if (wrapper && wrapper->getSourceClipIndex() != index)
            return ::testing::AssertionFailure()
                << "the transition at key " << index << " names cut " << wrapper->getSourceClipIndex();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult eachWrapsItsOwnSdkClip(const CTNTrack& track, const QVector<QSharedPointer<CTNClip>>& wrappers)
{
    CVxRefPtr<CVxProjTrack> sdkTrack;
    track.getVxsTrack(&sdkTrack);
    for (const QSharedPointer<CTNClip>& wrapper : wrappers) {
        const int index = track.indexOfClip(wrapper.data());
        const CVxProjClip* expected = index < 0 || !sdkTrack ? nullptr : sdkTrack->getClipByIndex(std::uint32_t(index));
        if (wrapper->getVxsProjClip() != expected)
            return ::testing::AssertionFailure()
                << "the wrapper named \"" << wrapper->getDisplayName().toStdString() << "\" answers with another SDK clip";
    }
    return agreesWithSdkTrack(track);
}

QVector<QSharedPointer<CTNClip>> wrappersLookedUp(const CTNTrack& track)
{
    QVector<QSharedPointer<CTNClip>> wrappers;
    track.getClips(wrappers);
    for (const QSharedPointer<CTNClip>& wrapper : wrappers)
        wrapper->getVxsProjClip();
    return wrappers;
}
