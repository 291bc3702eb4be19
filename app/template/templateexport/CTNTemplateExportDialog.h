#pragma once

#include "SExportInfo.h"

#include <QDialog>
#include <QString>

// The dialog that turns a draft or a template into packages for the cloud. This version cannot
// make packages: it keeps what its opener hands it, and every export ends at once with
// failedExport and a message that says so, then resetEditStatus, so that the opener recovers.
//
// Threads: GUI thread only.
class CTNTemplateExportDialog : public QDialog {
    Q_OBJECT

public:
    enum EExportMode { TemplateExport = 0, DraftUpload = 1, ServerRender = 2 };

    // An empty uuid makes a new one.
    CTNTemplateExportDialog(QWidget* parent, const QString& projectUuid);

    // New export folder name and the uuid (a new one when empty), for the next export.
    void resetForExport(const QString& projectUuid);
    void setExportMode(int mode) { m_exportMode = mode; }
    void setProjectName(const QString& name) { m_projectName = name; }
    void setExportInfo(const SExportInfo& info) { m_exportInfo = info; }

    int exportMode() const { return m_exportMode; }
    const QString& projectUuid() const { return m_projectUuid; }
    // The local date and time of the last reset, "yyyy-MM-dd-hh-mm-ss".
    const QString& folderName() const { return m_folderName; }

    // False when the export cannot start; failedExport says why.
    bool exportDraftForPublic();
    bool compileTimelineForPublic();

signals:
    void finishExport();
    void failedExport(QString message);
    void resetEditStatus();

private:
    bool refuseExport();

    int m_exportMode = TemplateExport;
    QString m_projectUuid;
    QString m_folderName;
    QString m_projectName;
    SExportInfo m_exportInfo;
};
