#pragma once

// Test-only: the exports of effects that detect people, through the streaming context's real
// engine over the scripted detection core, with the application's face model registered; a clip
// of the folder on a timeline of its own, and the decoded frames of an export as the ffmpeg
// command gives them.

#include "CEnvironmentGuard.h"
#include "CTemporaryFolder.h"
#include "CVxProjTimeline.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTrack.h"
#include "CVxStreamingContext.h"
#include "IVxStreamingContextCallback.h"
#include "VxBoundedWait.h"
#include "VxHumanDetectionRegistration.h"
#include "VxScriptedDetectionCore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

// The mean of |a - b| over the channels of the pixels that the test picks; 255 for none.
template <typename Pick> double PickedDifference(const QImage& a, const QImage& b, Pick pick)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!pick(x, y))
                continue;
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            count += 3;
        }
    return count ? sum / count : 255;
}

// Keeps the export's completion code; -1 until it comes.
class CExportCompletionWaiter final : public CVxDummyStreamingContextCallback {
public:
    void onCompileCompleted(CVxProjTimeline*, bool, std::int32_t code, const CVxString&, std::int32_t) override
    {
        completion = code;
    }

    std::int32_t completion = -1;
};

class CDetectionExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        environment.set("VX_AUDIO_OUTPUT", "null");
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "detection_export_tests";
            static char* argv[] = { name, nullptr };
            application = std::make_unique<QCoreApplication>(argc, argv);
        }
        ASSERT_TRUE(registerHumanDetectionModel(true, folder.makeFile("face.model", "face"), "", 43, nullptr));
        context = VxInitStreamingContext(nullptr, 0);
        ASSERT_NE(context, nullptr);
    }
    void TearDown() override
    {
        if (context) {
            context->setStreamingContextCallback(nullptr);
            CVxStreamingContext::destroyInstance();
        }
        closeHumanDetection(true);
        application.reset();
    }

    // A timeline of that size at 25 frames a second with the folder's clip on its one track; null
    // (after a failure) when it cannot be made. The clip comes back in clip.
    CVxRefPtr<CVxProjTimeline> TimelineWith(const char* clipName, int width, int height, CVxProjVideoClip** clip)
    {
        SVxProjVideoSettings video;
        video.width = width;
        video.height = height;
        CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
        CVxRefPtr<CVxProjVideoTrack> track;
        if (!timeline || timeline->appendVideoTrack(&track) < 0 || track->appendClip(folder.pathOf(clipName)) < 0) {
            ADD_FAILURE() << "no timeline with the clip";
            return CVxRefPtr<CVxProjTimeline>();
        }
        *clip = static_cast<CVxProjVideoClip*>(track->getClipByIndex(0));
        return timeline;
    }

    // The timeline exported under the name into the folder with the context's compile flags, then
    // taken off the context; the decoded frames of that size, none when the export failed.
    std::vector<QImage> Export(
        CVxProjTimeline* timeline, const char* name, int width, int height, std::int32_t compileFlags)
    {
        CExportCompletionWaiter waiter;
        context->setStreamingContextCallback(&waiter);
        const CVxString path = folder.pathOf(name);
        const bool started = context->compileTimeline(timeline, 0, timeline->getDuration(), path, 256, 1, 1.0f, {}, compileFlags);
        QElapsedTimer waited;
        waited.start();
        while (started && waiter.completion < 0 && waited.elapsed() < VxExportWaitMs(timeline->getDuration()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        context->setStreamingContextCallback(nullptr);
        context->removeTimeline(timeline);
        EXPECT_TRUE(started);
        EXPECT_EQ(waiter.completion, 0);
        return started && waiter.completion == 0 ? DecodedFrames(path, width, height) : std::vector<QImage>();
    }

    // Every frame of the file as RGB24 rows, as the ffmpeg command decodes them; empty when it cannot.
    static std::vector<QImage> DecodedFrames(const CVxString& path, int width, int height)
    {
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty()) {
            ADD_FAILURE() << "ffmpeg is missing: scripts/install-deps installs the Debian package ffmpeg";
            return {};
        }
        QProcess process;
        process.start(ffmpeg, { "-v", "error", "-i", path.toQString(), "-f", "rawvideo", "-pix_fmt", "rgb24", "-" });
        if (!process.waitForFinished(kBoundedWaitMs) || process.exitCode() != 0) {
            ADD_FAILURE() << "ffmpeg could not decode " << path.toStdString() << ": "
                          << process.readAllStandardError().toStdString();
            return {};
        }
        const QByteArray bytes = process.readAllStandardOutput();
        const int frameBytes = width * height * 3;
        std::vector<QImage> frames;
        for (int at = 0; at + frameBytes <= bytes.size(); at += frameBytes)
            frames.push_back(QImage(reinterpret_cast<const uchar*>(bytes.constData() + at), width, height, width * 3,
                QImage::Format_RGB888)
                                 .copy());
        return frames;
    }

    CEnvironmentGuard environment;
    std::unique_ptr<QCoreApplication> application;
    SVxScriptedCoreScope scope;
    CTemporaryFolder folder;
    CVxStreamingContext* context = nullptr;
};
