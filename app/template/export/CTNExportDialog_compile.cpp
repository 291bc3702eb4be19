#include "CTNExportDialog.h"

#include "CTNEngineManager.h"
#include "CTNExportDialogForm_p.h"
#include "CTNMsgDialog.h"
#include "CTNReminderWidget.h"
#include "CTNTimeline.h"
#include "CVxMessageLogger.h"
#include "TNAppSettings.h"
#include "TNCloudPathSwap.h"
#include "TNCompileTimeLeft.h"
#include "TNExportChoices.h"
#include "TNFileDialogs.h"
#include "TNFileListMessage.h"
#include "TNMissingMedia.h"
#include "TNOpenFolder.h"
#include "TNTimeTexts.h"
#include "TNWriteFailure.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QThread>

#include <algorithm>
#include <optional>

namespace {

// How long a stop may take before the partial file is removed all the same.
constexpr int kWriterReleaseWaitMs = 10000;

bool askToConfirm(const QString& title, const QString& text, QSize size, QWidget* parent)
{
    CTNMsgDialog box(title, text, parent, true, false);
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    box.setFixedSize(size);
    return box.exec() == QDialog::Accepted;
}

} // namespace

void CTNExportDialog::on_btn_Export_clicked()
{
    if (!m_engine || !m_timeline)
        return;
    const QString name = ui->lineEdit->text();
    const QString folder = ui->lineEdit_Path->text();
    const QString suffix = exportSuffix(ui->comboBox_format->currentIndex());
    if (!acceptName(name, folder, suffix))
        return;
    m_outputPath = folder + QLatin1Char('/') + name + suffix;
    if (!acceptMissingMedia())
        return;
    if (QFileInfo::exists(m_outputPath)
        && !askToConfirm(QString(), tr("File already exists. Do you want to overwrite it?"), QSize(310, 140), this))
        return;
    if (!prepareFolder())
        return;
    // The export takes the user's name only once it is whole.
    STNWriteFailure failure;
    if (!m_partFile.create(m_outputPath, &failure)) {
        showReminder(writeFailureText(failure), this);
        return;
    }
    if (!resetCloudFilePath(m_timeline, m_engine, true, 1)) {
        CVxMessageLogger().error("resetCloudFilePath(...) begin failed!");
        m_partFile.remove();
        return;
    }
    m_timelineAltered = true;
    m_background.leaveOut(m_timeline);
    showCompilingPage();
    const std::int64_t duration = timelineDuration();
    ui->label_remains->setText(formatSecondsHHMMSS(int(duration / 3000000)));

    int shortSide = 1080;
    const int bitrate = bitrateForSelection(&shortSide);
    fillCompileConfig(bitrate);
    const SVxProjVideoSettings& video = m_timeline->getVideoResolution();
    m_compileHeight = exportCompileHeight(shortSide, video.width, video.height);
    // A machine without a hardware encoder would first fail a hardware attempt, then start again.
    const std::int32_t flags = exportCompileFlags(isHardEncoding() && CTNEngineManager::isHardwareEncodingAvailable());
    const bool started
        = m_engine->compileTimeline(m_timeline, 0, duration, compilePath(), m_compileHeight, m_compileConfig, flags);
    m_compiling = true;
    m_compileClock.start();
    if (!started) {
        CVxMessageLogger().error("compileTimeline refused:%s", qPrintable(compilePath()));
        m_partFile.remove();
        showCompileEnd(tr("failed"));
        return;
    }
    emit signalCompileStarted();
}

bool CTNExportDialog::acceptName(const QString& name, const QString& folder, const QString& suffix)
{
    const STNExportNameCheck check = checkExportName(name, folder, suffix);
    switch (check.problem) {
    case ETNExportNameProblem::None:
        return true;
    case ETNExportNameProblem::Empty:
        showReminder(tr("The name cannot be empty!"), this);
        return false;
    case ETNExportNameProblem::OnlySpaces:
        showReminder(tr("The name cannot be spaces alone!"), this);
        return false;
    // The name is a file name in the chosen folder, never a way out of it.
    case ETNExportNameProblem::Separator:
        showReminder(tr("The name cannot contain \"/\"!"), this);
        return false;
    case ETNExportNameProblem::OnlyDots:
        showReminder(tr("The name cannot be dots alone!"), this);
        return false;
    case ETNExportNameProblem::TooLong:
        showReminder(check.charactersOver == 1
                ? tr("The name is too long for this folder: make it one character shorter!")
                : tr("The name is too long for this folder: make it %1 characters shorter!").arg(check.charactersOver),
            this);
        return false;
    case ETNExportNameProblem::FolderTooLong:
        showReminder(tr("The folder's path is too long to hold a file: choose another folder!"), this);
        return false;
    }
    return false;
}

bool CTNExportDialog::acceptMissingMedia()
{
    const QStringList missing = missingMediaFiles(*m_timeline);
    if (missing.isEmpty())
        return true;
    return execFileListMessage(tr("Media files are missing"), tr("These files of the timeline cannot be found:"),
        missing, tr("The export would show a placeholder picture and silence in their place. Export all the same?"),
        this, true);
}

bool CTNExportDialog::prepareFolder()
{
    const QString folder = ui->lineEdit_Path->text();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
        showReminder(tr("The folder cannot be written: %1").arg(folder), this);
        return false;
    }
    return true;
}

void CTNExportDialog::showCompilingPage()
{
    ui->stackedWidget->setCurrentWidget(ui->page_progress);
    ui->contianer_info->hide();
    ui->label_pageTip->hide();
    ui->btn_Export->hide();
    ui->btn_exportCloud->hide();
    ui->label_fullName->setText(ui->lineEdit->text() + QLatin1Char('.') + ui->comboBox_format->currentText());
}

void CTNExportDialog::fillCompileConfig(int bitrate)
{
    m_compileConfig.clear();
    m_compileConfig.insert({ CVxString("fps-num"), CVxVariant(exportFrameRate(ui->comboBox_fps->currentIndex())) });
    m_compileConfig.insert({ CVxString("fps-den"), CVxVariant(1) });
    const int mediaType = m_engine->getMediaType();
    if (mediaType == 1 || mediaType == 2) {
        m_compileConfig.insert({ CVxString("video-encoder-name"), CVxVariant(CVxString("hevc")) });
        m_compileConfig.insert(
            { CVxString("video-color-transfer"), CVxVariant(CVxString(mediaType == 1 ? "hlg" : "st2084")) });
    }
    m_compileConfig.insert({ CVxString("video-bitrate"), CVxVariant(bitrate) });
    // The quality's bitrate reaches the software encoder too, as its average; its constant quality
    // would make files of any size, unlike the estimate.
    m_compileConfig.insert({ CVxString("software-encoder-mode"), CVxVariant(CVxString("abr")) });
    m_compileConfig.insert({ CVxString("audio-bitrate"), CVxVariant(kExportAudioBitrate) });
}

void CTNExportDialog::updateCompileProgress(float percent)
{
    if (m_going)
        return;
    const float reached = std::clamp(percent, 0.0f, 100.0f);
    // The label counts whole percents, and reads "100%" only once everything is written.
    ui->label_info->setText(QString::number(int(reached)) + QLatin1Char('%'));
    ui->progressBar->setValue(qRound(reached / 100.0f * float(ui->progressBar->maximum())));
    const std::int64_t elapsedMs = m_compileClock.isValid() ? m_compileClock.elapsed() : 0;
    if (const std::optional<int> left = compileSecondsLeft(reached, elapsedMs))
        ui->label_remains->setText(formatSecondsHHMMSS(*left));
}

void CTNExportDialog::compileFinished(bool success)
{
    if (m_going)
        return;
    if (!success) {
        // Before the unfinished file goes: the disk is seen as the failed write left it.
        const STNWriteFailure failure = failureOfCompile();
        stopAndRemoveOutput();
        showCompileEnd(tr("failed"));
        showFailureReason(failure.kind == ETNWriteFailure::Other
                ? tr("The export stopped for a reason other than the disk or the folder.")
                : writeFailureText(failure));
        return;
    }
    STNWriteFailure failure;
    if (!m_partFile.putInPlace(&failure)) {
        showCompileEnd(tr("failed"));
        // Its folder may have gone while it was written, and the file with it.
        const QString kept = m_partFile.path();
        showFailureReason(QFileInfo::exists(kept)
                ? tr("The video was made, but it could not take its name: %1 It is kept as %2.")
                      .arg(writeFailureText(failure), QDir::toNativeSeparators(kept))
                : tr("The video was made, but it could not take its name: %1 The file it was written into is "
                     "gone too, so nothing of it is left: export it again.")
                      .arg(writeFailureText(failure)));
        return;
    }
    showCompileEnd(tr("finised"));
    // The whole path, wrapped after its separators when it is longer than the page is wide.
    const QString path = QDir::cleanPath(QFileInfo(m_outputPath).absoluteFilePath());
    ui->label_fullName->setWordWrap(true);
    ui->label_fullName->setMinimumHeight(3 * ui->label_fullName->fontMetrics().height());
    ui->label_fullName->setText(QString(path).replace(QLatin1Char('/'), QStringLiteral("/\u200b")));
    ui->label_fullName->setToolTip(path);
}

STNWriteFailure CTNExportDialog::failureOfCompile() const
{
    int shortSide = 0;
    const std::int64_t estimate = estimatedSizeBytes(bitrateForSelection(&shortSide), timelineDuration());
    const std::int64_t written = compilePath().isEmpty() ? 0 : QFileInfo(compilePath()).size();
    const QString folder = QFileInfo(compilePath().isEmpty() ? m_outputPath : compilePath()).absolutePath();
    STNWriteFailure failure = lookAtFailedWrite(folder, std::max<std::int64_t>(estimate - written, 0), QString());
    if (failure.kind != ETNWriteFailure::NoSpace)
        return failure;
    // What the whole export needs, against what is free once its unfinished file has gone; an
    // estimate below that says nothing true, and no figures are given.
    failure.bytesNeeded = std::max(estimate, written);
    failure.bytesFree += written;
    if (failure.bytesNeeded <= failure.bytesFree)
        failure.bytesNeeded = failure.bytesFree = -1;
    return failure;
}

void CTNExportDialog::showFailureReason(const QString& reason)
{
    ui->label_failure->setText(reason);
    // All its lines: the page's layout would squeeze a wrapped label to one.
    ui->label_failure->setMinimumHeight(ui->label_failure->heightForWidth(ui->stackedWidget->width()));
    ui->label_failure->show();
}

void CTNExportDialog::compileCancelled()
{
    if (m_going)
        return;
    stopAndRemoveOutput();
    showCompileEnd(tr("cancelled"));
}

void CTNExportDialog::showCompileEnd(const QString& text)
{
    ui->label_info->setText(text);
    ui->btn_Cancel->hide();
    ui->progressBar->hide();
    ui->label_remains_name->hide();
    ui->label_remains->hide();
    ui->btn_closeDlg->show();
    ui->btn_open->show();
    emit signalExportFinished();
    restoreTimeline();
}

void CTNExportDialog::restoreTimeline()
{
    if (!m_timelineAltered)
        return;
    m_timelineAltered = false;
    m_background.bringBack();
    if (!resetCloudFilePath(m_timeline, m_engine, false, 1))
        CVxMessageLogger().error("resetCloudFilePath(...) end failed!");
}

void CTNExportDialog::stopAndRemoveOutput()
{
    if (m_engine) {
        m_engine->stop(0);
        // The writer closes the file as its stage stops; removing it before would leave a file
        // that the writer still fills.
        QElapsedTimer waited;
        waited.start();
        while (m_engine && m_engine->getStreamingEngineState() != 0 && waited.elapsed() < kWriterReleaseWaitMs)
            QThread::msleep(10);
    }
    // Only the file the export was written into: the user's own stays as it was.
    m_partFile.remove();
}

void CTNExportDialog::on_btn_Cancel_clicked()
{
    if (!m_compiling) {
        emit cancelTask();
        reject();
        return;
    }
    if (stopCompileWhenAgreed())
        accept();
}

bool CTNExportDialog::stopCompileWhenAgreed()
{
    if (!askToConfirm(tr("Are you sure to stop timeline compiling?"), tr("click OK button to stop video compiling"),
            QSize(380, 190), this))
        return false;
    stopAndRemoveOutput();
    // The opener drops the notices of a closed dialog, so the clips go back here.
    restoreTimeline();
    return true;
}

void CTNExportDialog::closeEvent(QCloseEvent* event)
{
    // Before the window goes, so that whatever the desktop closes next (an edit window that saves
    // its draft) finds the timeline as it was.
    if (m_timelineAltered && !stopCompileWhenAgreed()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CTNExportDialog::on_btn_Browse_clicked()
{
    const QString folder = selectExportPath(ui->lineEdit_Path->text());
    if (folder.isEmpty())
        return;
    ui->lineEdit_Path->setText(folder);
    setExportPath(folder);
}

void CTNExportDialog::on_btn_closeDlg_clicked()
{
    accept();
}

void CTNExportDialog::on_btn_open_clicked()
{
    const QString folder = ui->lineEdit_Path->text();
    accept();
    openFolder(folder);
}
