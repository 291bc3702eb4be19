#pragma once

#include "SExportInfo.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <cstdint>

// The dialog that turns a draft or a template into packages for the cloud. This version cannot
// make packages: it keeps what its opener hands it, and every export ends at once with
// failedExport and a message that says so, then resetEditStatus, so that the opener recovers; the
// waiting dialog it was given is rejected first.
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
    // The dialog the export shows while it works; it may go away on its own.
    void setWaitingDialog(QObject* dialog) { m_waitingDialog = dialog; }
    // The upload task's id: its creation time in milliseconds since the epoch.
    void setUploadTime(std::int64_t uploadTime) { m_uploadTime = uploadTime; }

    int exportMode() const { return m_exportMode; }
    const QString& projectUuid() const { return m_projectUuid; }
    const QString& projectName() const { return m_projectName; }
    const SExportInfo& exportInfo() const { return m_exportInfo; }
    QObject* waitingDialog() const { return m_waitingDialog; }
    std::int64_t uploadTime() const { return m_uploadTime; }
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
    QPointer<QObject> m_waitingDialog;
    std::int64_t m_uploadTime = 0;
};
