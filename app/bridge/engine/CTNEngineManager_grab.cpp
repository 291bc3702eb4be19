#include "CTNEngineManager.h"

#include "CTNGrabImageFromTimeline.h"
#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "CVxStreamingContext.h"
#include "TNTimelineAccess_p.h"
#include "VxImageHelpers.h"

#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int kGrabWaitMs = 3000;

} // namespace

bool CTNEngineManager::startGrab(CTNTimeline* timeline, std::int64_t timestamp, std::int32_t proxyScaleNum,
    std::int32_t proxyScaleDen, std::int32_t flags, bool testMode)
{
    m_grabTimestamp = timestamp;
    m_grabTestMode = testMode;
    m_grabbedImage = QImage();
    if (!m_grabCallback)
        m_grabCallback.reset(new CTNGrabImageFromTimeline());
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(timeline);
    return m_streamingContext->grabImageFromTimeline(sdkTimeline.get(), timestamp, proxyScaleNum, proxyScaleDen, flags);
}

QImage CTNEngineManager::grabImageFromTimeline(CTNTimeline* timeline, std::int64_t timestamp,
    std::int32_t proxyScaleNum, std::int32_t proxyScaleDen, std::int32_t flags)
{
    if (!m_streamingContext || !timeline)
        return QImage();
    const CVxMessageLogger log;
    QEventLoop loop;
    connect(this, &CTNEngineManager::signal_grabbImageFinished, &loop, &QEventLoop::quit);
    // A window that closes meanwhile may delete the bridge; the wait ends with it.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(kGrabWaitMs, &loop, &QEventLoop::quit);
    if (!startGrab(timeline, timestamp, proxyScaleNum, proxyScaleDen, flags, false)) {
        log.error("grabImageFromTimeline::GrabImageFromTimelineAsyncMode failed!");
        return QImage();
    }
    const QPointer<CTNEngineManager> self(this);
    loop.exec();
    if (!self)
        return QImage();
    if (m_grabbedImage.isNull()) {
        log.error("grabImageFromTimeline::GrabImageFromTimelineAsyncMode result error!");
        return QImage();
    }
    return m_grabbedImage.copy();
}

bool CTNEngineManager::grabImageFromTimeline_test(CTNTimeline* timeline, std::int64_t timestamp,
    std::int32_t proxyScaleNum, std::int32_t proxyScaleDen, std::int32_t flags)
{
    if (!m_streamingContext || !timeline)
        return false;
    if (!startGrab(timeline, timestamp, proxyScaleNum, proxyScaleDen, flags, true)) {
        CVxMessageLogger().error("grabImageFromTimeline_test::GrabImageFromTimelineAsyncMode failed!");
        return false;
    }
    return true;
}

void CTNEngineManager::onImageGrabbed(const QImage& image, std::int64_t timestamp)
{
    if (timestamp != m_grabTimestamp)
        return;
    m_grabbedImage = image;
    // Saved before the signal, whose receivers may delete the bridge.
    if (m_grabTestMode)
        saveTestGrab(image);
    emit signal_grabbImageFinished();
}

void CTNEngineManager::saveTestGrab(const QImage& image) const
{
    const QString path = CTNSDKCommonInterface::getDesktopDir() + QStringLiteral("/test.jpg");
    QFile::remove(path);
    const bool saved = saveImageToFile(image, CVxString::fromQString(path), -1);
    qDebug() << (saved ? "save grab image success!" : "save grab image failed!");
    qDebug() << "=======================save grab end=======================";
}
