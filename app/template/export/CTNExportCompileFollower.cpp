/*
 * Queues the engine's notices to the follower's own thread, where m_running is read and written
 * without a lock. The request is stored when the dialog reports a started compile and cleared when
 * compileFinished reaches the dialog, so that a failed hardware attempt still finds what its
 * software attempt needs. The post methods are the way in; finishCompile then either schedules the
 * retry or emits the end.
 */
#include "CTNExportCompileFollower.h"

#include "CTNEngineManager.h"
#include "CTNExportDialog.h"

#include <QFile>
#include <QTimer>

CTNExportCompileFollower::CTNExportCompileFollower(ExportedSpan span, QObject* parent)
    : QObject(parent)
    , m_span(std::move(span))
{
}

void CTNExportCompileFollower::follow(CTNExportDialog* dialog)
{
    connect(dialog, &CTNExportDialog::signalCompileStarted, this, [this, dialog] {
        setRunningExport(STNExportRequest { dialog->compilePath(), dialog->compileHeight(), dialog->compileConfig() });
    });
    connect(this, &CTNExportCompileFollower::compileProgress, dialog, &CTNExportDialog::updateCompileProgress);
    // The dialog is the context object: its destruction cuts the connection, so the captured
    // pointer is not used after it.
    connect(this, &CTNExportCompileFollower::compileFinished, dialog, [this, dialog](int completionCode) {
        // Cleared first, so that isExportRunning is already false in whatever the dialog sets off
        // when it hears of the end.
        clearRunningExport();
        if (completionCode == 1)
            dialog->compileCancelled();
        else
            dialog->compileFinished(completionCode == 0);
    });
}

void CTNExportCompileFollower::setRunningExport(const STNExportRequest& request)
{
    m_running = request;
}

void CTNExportCompileFollower::clearRunningExport()
{
    m_running.reset();
}

void CTNExportCompileFollower::postProgress(float percent)
{
    // Queued even for a call on the follower's own thread, so listeners never run inside the
    // engine's notice. A follower destroyed before delivery drops the call.
    QMetaObject::invokeMethod(
        this, [this, percent] { emit compileProgress(percent); }, Qt::QueuedConnection);
}

void CTNExportCompileFollower::postCompleted(bool hardwareEncoder, int completionCode, const QString& outputPath)
{
    QMetaObject::invokeMethod(
        this,
        [this, hardwareEncoder, completionCode, outputPath] {
            finishCompile(hardwareEncoder, completionCode, outputPath);
        },
        Qt::QueuedConnection);
}

void CTNExportCompileFollower::finishCompile(bool hardwareEncoder, int completionCode, const QString& outputPath)
{
    if (needsSoftwareRetry(hardwareEncoder, completionCode)) {
        // After the notice has returned; whoever follows the export hears nothing of the failed
        // attempt.
        QTimer::singleShot(10, this, [this, outputPath] { retryInSoftware(outputPath); });
        return;
    }
    emit compileFinished(completionCode);
}

void CTNExportCompileFollower::retryInSoftware(const QString& failedOutputPath)
{
    CTNEngineManager* engine = CTNEngineManager::instance();
    // Asked for only now, not when the export began, so the attempt uses the timeline and duration
    // as they are at the retry.
    const std::pair<CTNTimeline*, std::int64_t> span = m_span();
    if (!span.first || !m_running)
        return;
    // The software attempt writes where the hardware one failed to.
    const QString path = m_running->outputPath.isEmpty() ? failedOutputPath : m_running->outputPath;
    if (QFile::exists(path))
        QFile::remove(path);
    engine->compileTimeline(
        span.first, 0, span.second, path, m_running->outputHeight, m_running->configuration, kSoftwareCompileFlags);
}
