#include "CTNTemplateExportDialog.h"

#include "CVxMessageLogger.h"

#include <QDateTime>
#include <QUuid>

CTNTemplateExportDialog::CTNTemplateExportDialog(QWidget* parent, const QString& projectUuid)
    : QDialog(parent)
{
    resetForExport(projectUuid);
}

void CTNTemplateExportDialog::resetForExport(const QString& projectUuid)
{
    m_folderName = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    m_projectUuid = projectUuid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : projectUuid;
}

bool CTNTemplateExportDialog::exportDraftForPublic()
{
    return refuseExport();
}

bool CTNTemplateExportDialog::compileTimelineForPublic()
{
    return refuseExport();
}

bool CTNTemplateExportDialog::refuseExport()
{
    const QString message = tr("Template and cloud exports are not available in this version.");
    CVxMessageLogger().error("template export refused: mode %d", m_exportMode);
    if (auto* waiting = qobject_cast<QDialog*>(m_waitingDialog.data()))
        waiting->reject();
    emit failedExport(message);
    emit resetEditStatus();
    return false;
}
