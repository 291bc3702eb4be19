/*
 * Has the export rendered by a server instead of the local engine. The dialog's fields go out in a
 * signal; once the job is accepted, a timer asks for its state, and the answers drive the progress
 * page that a local export also uses. The timer runs until an answer says the job finished or
 * failed. Nothing here alters the timeline or makes a local file.
 */
#include "CTNExportDialog.h"

#include "CTNExportDialogForm_p.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNMsgDialog.h"
#include "CTNReminderWidget.h"
#include "CVxMessageLogger.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace {

constexpr int kJobPollMs = 1000;
constexpr int kJobRunning = 0;
constexpr int kJobFinished = 1;
constexpr int kJobFailed = 2;
constexpr int kJobQueued = 5;

} // namespace

void CTNExportDialog::on_btn_exportCloud_clicked()
{
    if (standardRatio == 0) {
        CTNMsgDialog box(QString(), tr("Please change to a standard ratio firstly"), this, false, false);
        // The box lives on the stack, so closing it must not delete it.
        box.setAttribute(Qt::WA_DeleteOnClose, false);
        box.setFixedSize(310, 140);
        box.exec();
        return;
    }
    ui->stackedWidget->setCurrentWidget(ui->page_submitServer);
    ui->btn_Export->hide();
    ui->btn_open->hide();
    ui->btn_closeDlg->hide();
    ui->btn_exportCloud->hide();
    ui->label_pageTip->show();
    SExportInfo info;
    info.name = ui->lineEdit->text();
    // Called only for the short side it writes into the request; the bitrate it returns is not
    // used.
    bitrateForSelection(&info.resolution);
    info.format = ui->comboBox_format->currentText();
    emit signalSubmitServer(info);
}

void CTNExportDialog::on_VideoCreateOnServerFinish(QString, QString jodid, bool bsucess, QString msg)
{
    if (!bsucess) {
        CVxMessageLogger().error("on_VideoCreateOnServerFinish:%s", qPrintable(msg));
        return;
    }
    if (!m_jobTimer)
        m_jobTimer = new QTimer(this);
    // The timer is reused for later jobs: without this, the callback of an earlier job would go on
    // asking for the old id beside the new one.
    m_jobTimer->disconnect(this);
    connect(m_jobTimer, &QTimer::timeout, this,
        [jodid] { CTNHttpGetEffectManager::getInstance()->getJobinfo(jodid, jodid, UPLOADTYPE_VIDEO_CREATE); });
    m_jobTimer->start(kJobPollMs);
    ui->btn_Cancel->hide();
    ui->btn_closeDlg->show();
    ui->stackedWidget->setCurrentWidget(ui->page_progress);
    ui->label_fullName->setText(ui->lineEdit->text() + QLatin1Char('.') + ui->comboBox_format->currentText());
    // updateCompileProgress works out the time left from this clock, so it counts from the job's
    // acceptance.
    m_compileClock.start();
}

void CTNExportDialog::on_JobProgress(
    QString taskid, HTTP::CTNHttpJobProgressOutput progress, QString msg, ETNUPLOADTYPE type)
{
    if (type != UPLOADTYPE_VIDEO_CREATE)
        return;
    switch (progress.status) {
    case kJobRunning:
    case kJobQueued:
        updateCompileProgress(int(progress.progress));
        return;
    case kJobFinished:
        if (m_jobTimer)
            m_jobTimer->stop();
        // Must come before the closing text, since it writes the percentage into the same label.
        updateCompileProgress(int(progress.progress));
        ui->label_info->setText(tr("finised"));
        for (QWidget* hidden : std::initializer_list<QWidget*> { ui->btn_Cancel, ui->btn_open, ui->progressBar,
                 ui->label_remains_name, ui->label_remains, ui->label_pageTip })
            hidden->hide();
        ui->btn_closeDlg->show();
        return;
    case kJobFailed:
        if (m_jobTimer)
            m_jobTimer->stop();
        showReminder(tr("Server packaging error") + msg, this);
        CVxMessageLogger().error("msg:%s taskid %s", qPrintable(msg), qPrintable(taskid));
        return;
    // An unknown status changes nothing and leaves the timer running, so a later answer decides.
    default:
        return;
    }
}
