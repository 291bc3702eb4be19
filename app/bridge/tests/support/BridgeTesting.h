#pragma once

// Test-only: what the bridge's tests share. The bridge runs over the real streaming context, with
// the model's timeline wrappers and the project document installed by their start-up objects.

#include "CTNEngineManager.h"
#include "IVxStreamingContextCallback.h"
#include "LiveWindowTesting.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CTNTimeline;

// A clip of four grey quarters (top-left, top-right, bottom-left, bottom-right, each a level of
// kTestQuarterLuma), 320 x 180 at 25 frames per second, so that a picture shows where it came from.
constexpr int kClipWidth = 320;
constexpr int kClipHeight = 180;
constexpr std::int64_t kFrameDuration = 40000;
bool writeQuarterClip(const QString& path, int frameCount);
// The compile flags of an export in software, as the tests make them.
constexpr std::int32_t kSoftwareEncoding = 2081;
// Whether the picture of a 1280 x 720 timeline shows the clip's quarters around its centre (true
// whether the clip is fitted to the canvas or kept at its size), within the tolerance.
bool showsQuarters(const QImage& picture, std::string* why = nullptr);

// A minimal material package of the asset type, the container "<id>.pkg" in the folder, of the
// version when it is above 0; its path.
QString writeMaterialPackage(const QString& folder, const QString& id, int assetType, int version = 0);
// The ids of the fifteen built-in clip backgrounds on the material server, in their order.
extern const char* const kBackgroundIds[15];
// The server path of a background's picture.
inline QString backgroundServerPath(int index)
{
    return QStringLiteral("/material/bgimage/") + QLatin1String(kBackgroundIds[index]) + QStringLiteral(".jpg");
}

// A package container "<id>.pkg" in the folder: its info.json holds the uuid, the minimal SDK
// version and the members given (", \"version\": 2"), and the files (path in the package, bytes)
// lie beside it. Its path; empty when it cannot be written.
QString writePackage(const QString& folder, const QString& id, int assetType, const std::string& infoMembers,
    const std::vector<std::pair<std::string, std::string>>& files);
// A caption style package of the id: one text of a 1280 x 720 scene for 16:9, and when asked a file
// of its own for 9:16 with a 720 x 1280 scene. Its path; empty when it cannot be written.
QString writeCaptionStyle(const QString& folder, const char* id, bool tallFile);

// A PNG picture of one colour, 64 x 36.
std::string solidPng(const QColor& colour);
// An installable video-effect package of kRedSquareEffectId: a storyboard drawing a red square of
// 400 by 400 in the middle of its input, for 16:9 timelines; the container's path, or empty.
extern const char kRedSquareEffectId[];
QString writeRedSquareEffect(const QString& folder);
// The template of kFillableTemplateId: footage "main" to fill (2 s), a fixed red "logo" picture
// carried in the package (1 s), and three timeline captions, "Low" and "High" at 0 told apart by
// their z values 1 and 2 (and set apart), and "Later" (z value 3) at 2.5 s. Its path; empty when it cannot be
// written.
extern const QString kFillableTemplateId;
QString writeFillableTemplate(const QString& folder);

// The timeline's picture at the time, through the bridge's grab. The first frames of a new engine
// or effect may come after the grab stopped waiting, so a grab that gives nothing is asked again,
// once its late frame is in: taken by the next grab, that frame could show the timeline as it was
// before. Null when three grabs gave nothing.
QImage grabTimelinePatiently(CTNEngineManager& bridge, CTNTimeline* timeline, std::int64_t time);

// Installs the template (or project) package afresh through the bridge, in the background as
// the template page does, and waits for the installation callback: the package id, empty when the
// installation failed or did not end within the time.
QString installTemplateAndWait(CTNEngineManager& bridge, const QString& packageFile, bool isProject = false);

// The records the SDK logger sends to its file while a test runs, from any thread.
class CLogRecords {
public:
    void install();
    void uninstall();
    // Forgets what was recorded, so that a test of several cases sees each case's records alone.
    void clear();
    bool contains(const std::string& text) const;

private:
    static void collect(const char* text);
};

// Records the streaming context's notices of a test.
class CRecordingContextCallback : public CVxDummyStreamingContextCallback {
public:
    void onPlaybackEOF(CVxProjTimeline* timeline) override;
    void onCompileCompleted(CVxProjTimeline* timeline, bool hardwareEncoder, std::int32_t completionCode,
        const CVxString& outputPath, std::int32_t value) override;

    int playbackEnds = 0;
    int compilesCompleted = 0;
    std::int32_t lastCompletionCode = -1;
};

// A test of the bridge: each test makes it through instance() and the fixture deletes it; a bridge
// that goes must leave no timeline behind in the context.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CTNEngineManager* bridge() const { return CTNEngineManager::instance(); }
    // The main timeline with its black track and the quarter clip of kClipFrames frames on a video
    // track above it.
    QSharedPointer<CTNTimeline> mainTimelineWithClip();
    QString clipPath() const;
    // Saves, as the ratio's document, that of an empty 720 x 1280 timeline at the rate; no SDK
    // timeline of it stays behind.
    void savePortraitRatio(const QString& ratioName, const SVxRational& frameRate, std::int64_t rulerDuration = 0);

    static constexpr int kClipFrames = 10;
    CLogRecords log;
};

// What ffprobe says of a file's first video stream and its container: "width", "height",
// "codec_name", "duration" (of the container, in seconds); empty when ffprobe cannot read it.
QMap<QString, QString> probeVideoFile(const QString& path);
// The mean loudness of a file's sound over a stretch (seconds), as ffmpeg's volumedetect measures
// it, in dB of full scale; NaN when ffmpeg measures nothing there.
double meanVolumeDb(const QString& path, double start, double length);

// The picture the grab gave, as text for failure messages.
std::string describe(const QImage& image);
