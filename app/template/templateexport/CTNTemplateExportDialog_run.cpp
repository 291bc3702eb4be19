#include "CTNTemplateExportDialog.h"

#include "CTNExportTemplateWaitingDlg.h"

// This version builds no package: an export is refused at once (refuseExport says why) and the
// dialog closes, so nothing is ever waited for and no task reports back.

void CTNTemplateExportDialog::on_btn_Export_clicked()
{
    m_exportMode = TemplateExport;
    m_taskResult = TaskFailed;
    refuseExport();
    reject();
}

void CTNTemplateExportDialog::on_waitingdlgClose()
{
    if (m_waitingDialog)
        m_waitingDialog->on_close();
}

void CTNTemplateExportDialog::on_cancelCurrentTask()
{
    m_taskResult = TaskFailed;
}

void CTNTemplateExportDialog::on_taskFinished(QString, bool) {}

void CTNTemplateExportDialog::on_taskFinished(QString) {}

void CTNTemplateExportDialog::on_uploadTemplateFinish(QString, bool, QString) {}

void CTNTemplateExportDialog::on_beginExportAndGenerateProject() {}

void CTNTemplateExportDialog::on_downloadFileFinished(QString, bool, QString) {}

void CTNTemplateExportDialog::onTemplatePackageGenerated(const CVxString&, int) {}
