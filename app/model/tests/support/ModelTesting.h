#pragma once

// Test-only: what the model's tests share. Timelines of the real streaming context with generated
// clips, and the check that a track's wrappers and its SDK track agree.

#include "CTNTimeline.h"
#include "CVxProjTimeline.h"
#include "CVxRefCountedObjBase.h"
#include "LoggerTest.h"
#include "TestPackages.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

class CTNClip;
class CTNTrack;
class CVxStreamingContext;

// The generated clip: ten frames at 25 per second.
constexpr std::int64_t kClipLength = 400000;

class ModelTimelineTest : public LoggerTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A timeline of the context with its wrapper; flags as the context takes them.
    std::unique_ptr<CTNTimeline> makeTimeline(std::uint32_t width, std::uint32_t height, std::int32_t flags = 4);
    CVxRefPtr<CVxProjTimeline> sdkTimelineOf(const CTNTimeline& wrapper) const;

    CVxStreamingContext* context = nullptr;
    std::vector<CVxRefPtr<CVxProjTimeline>> sdkTimelines;
    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("clip.mp4"));
    const QString sound = folder.filePath(QStringLiteral("sound.m4a"));
    std::unique_ptr<CTNTimeline> timeline;
};

// The packages of TestPackages.h, installed in the context.
::testing::AssertionResult installStickerAndCompoundCaption(CVxStreamingContext& context, const QString& sound);
// A stickers' in animation package (one key a tenth of a second in), installed in the context.
extern const char kTestStickerInAnimationId[];
::testing::AssertionResult installStickerInAnimation(CVxStreamingContext& context);

// Clips of the whole file appended one after another, each with its name shown; false when the
// track refuses one.
bool appendNamedClips(CTNTrack& track, const QString& path, std::initializer_list<const char*> names);
// The clips' shown names in track order, parted by spaces.
QString displayNames(const CTNTrack& track);

// Wrapper i wraps SDK clip i with the SDK clip's file and times, and the transition map holds a
// wrapper of exactly the SDK track's transitions, each at its cut.
::testing::AssertionResult agreesWithSdkTrack(const CTNTrack& track);
// Each wrapper, held from before an edit, answers with the SDK clip at its place on the track
// now, or with none when the track no longer holds it; and the track agrees with its SDK track.
::testing::AssertionResult eachWrapsItsOwnSdkClip(const CTNTrack& track, const QVector<QSharedPointer<CTNClip>>& wrappers);
// The track's wrappers, each having looked up its SDK clip once.
QVector<QSharedPointer<CTNClip>> wrappersLookedUp(const CTNTrack& track);
