#pragma once

#include "CTNEngineManager.h"
#include "CTNFileConvertGetter.h"
#include "CTNProjectUploadTask.h"
#include "ITNConvertFailureReceiver.h"
#include "ITNTemplatePacker.h"
#include "ITNUploadTaskListener.h"
#include "SExportInfo.h"
#include "STNFootageConvertTask.h"
#include "STNUploadFileInfo.h"
#include "SVxTemplatePackageCallback.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class CTNClip;
class CTNTemplatePackage;
class CTNTimeline;

// The dialog that turns a draft or a template into packages for the cloud. This version cannot
// make packages: it keeps what its opener hands it, and every export ends at once with
// failedExport and a message that says so, then resetEditStatus, so that the opener recovers; the
// waiting dialog it was given is rejected first.
//
// Threads: GUI thread only.
class CTNTemplateExportDialog : public QDialog,
                                public SVxTemplatePackageCallback,
                                public ITNConvertFailureReceiver,
                                public ITNTemplatePacker,
                                public ITNUploadTaskListener {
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
    // ---- The template export run, its tasks and its completion ----
public:
    // What the form gives the export.
    struct ExportForm {
        QString name;
        QString englishName;
        QString description;
        QString englishDescription;
        // The default ratio first.
        QStringList ratios;
    };
    // The export of the form's texts and ratios: false when it failed at once (failedExport says
    // why) or did not start; a started export ends with finishExport or failedExport.
    bool runTemplateExport(const ExportForm& form);
    // The folder the export writes its package, cover and preview into, and the work folder its
    // footage is gathered in.
    QString exportPath() const;
    QString interflowFolder() const;
    static QString innerAssetFolder();
    // Hands the public export to the upload task of the upload time: its description file and
    // task files, its footage and, for a server compile, what to compile; false, through
    // on_taskFinished, when something is missing.
    bool updateExportTaskInfo();
    // The public export's cover, grabbed from the preview into the interflow folder; false
    // without a preview or when the grab or the save fails.
    bool makePublicCover(QString& path);
    // The time a public cover is grabbed at: 3 s, or the middle of a shorter preview.
    static std::int64_t publicCoverTime(std::int64_t previewDuration);

    // ITNUploadTaskListener.
    QObject* listenerObject() override { return this; }
    void uploadTaskFinished(const QString& error, bool isDeleteTask) override;
    void projectPackageRequested() override;
    // The SDK's report of a generated package; GUI thread.
    void onTemplatePackageGenerated(const CVxString& packagePath, int errorCode) override;
    bool updateExportTaskInfo(const QString& packagePath);
    // Swaps the web clips' playlist paths and their direct sources; false without a timeline.
    bool switchWebClipPaths(CTNTimeline* timeline, bool toDirect);
    // The cover the preview and the package go with.
    void setCoverImage(const QImage& image) { m_coverImage = image; }
    // The timeline the preview video is compiled from.
    void setPreviewTimeline(const QSharedPointer<CTNTimeline>& timeline) { m_previewTimeline = timeline; }
    // -1 idle, 0 running, 1 finished, 2 failed or cancelled.
    int taskResult() const { return m_taskResult; }

public slots:
    void on_btn_Export_clicked();
    void on_waitingdlgClose();
    void on_uploadTemplateFinish(QString proid, bool bsuccess, QString msg);
    void on_cancelCurrentTask();
    void on_downloadFileFinished(QString taskID, bool bsuccess, QString msg);
    void on_taskFinished(QString errStr, bool isDeleteTask);
    void on_taskFinished(QString errStr);
    void on_beginExportAndGenerateProject();

private:
    struct RunCollections {
        QSet<QString> packageIds;
        QStringList packageVersions;
        // Address to local file, in the order of the addresses.
        QMap<QString, QString> downloads;
        QList<STNFootageConvertTask> conversions;
        QSet<QString> gatheredNames;
        int footageCount = 0;
        std::int64_t duration = 0;
    };
    enum class EClipOutcome { Done, Failed };

    ExportForm formValues() const;
    bool prepareRunFolders();
    bool exportRatio(
        const QString& ratio, const QByteArray& projectXml, CTNTemplatePackage& package, RunCollections& run);
    EClipOutcome gatherVideoClip(CTNClip& clip, const QString& ratio, QSet<QString>& footageIds, RunCollections& run);
    EClipOutcome gatherAudioClip(CTNClip& clip, const QString& ratio, QSet<QString>& footageIds, RunCollections& run);
    QString footageIdOf(CTNClip& clip, const QString& ratio);
    // Copies the file into the work folder, or notes its download when it is web footage.
    EClipOutcome gatherWholeFile(
        const QString& path, const QString& webAddress, const QString& output, RunCollections& run);
    static STNFootageConvertTask conversionTask(
        const QString& source, const QString& output, std::int64_t trimIn, std::int64_t trimOut);
    bool writePackageInfo(const ExportForm& form, const RunCollections& run);
    bool startGathering(RunCollections& run);
    bool startConversions(const QList<STNFootageConvertTask>& conversions);
    // Packs the run's work folder (the convert callback asks for it after the last conversion).
    bool generateTemplatePackage(const QString& folder, const QString& templateId, const QString& outputPath) override;
    void onConversionFailed(const QString& sourcePath) override;
    // Rejects the waiting dialog and this one and emits failedExport with the text; the run's
    // leftovers go, so that a failed export leaves no package behind.
    void failExport(const QString& message);
    void stopRunWork();
    void removeRunFolders();

    bool compileTemplatePreview();
    void handleTaskError(const QString& message);
    void releaseRatioTimelines();
    void releaseExportTimelines();
    void cancelInteractiveExport();
    void cancelPublicExport();
    // Runs the event loop until the SDK reported the package being generated, at most a while.
    void waitForPackageGeneration();

    QPointer<CTNEngineManager> m_engineManager = engineManagerInstance();
    static CTNEngineManager* engineManagerInstance();
    int m_taskResult = -1;
    QStringList m_selectedRatios;
    QSharedPointer<CTNTimeline> m_previewTimeline;
    QImage m_coverImage;
    // The downloads of the run not yet finished: task id (the file name) to local file.
    QMap<QString, QString> m_pendingDownloadFiles;
    QString m_downloadFolder;
    QList<STNFootageConvertTask> m_convertTasks;
    QMap<QString, int> m_videoNameCounts;
    QMap<QString, int> m_audioNameCounts;
    CVxRefPtr<CTNFileConvertGetter> m_convertGetter;
    // Between a package generation started and its report.
    bool m_generatingPackage = false;
    ExportForm m_runForm;
    CTNEngineManager::InteractProjectInfo m_compileInfo;
    QPointer<CTNProjectUploadTask> m_projUploadTask;
    QList<STNUploadFileInfo> m_taskFiles;
    QSet<QString> m_innerAssetIds;
    CTNProjectUploadTask::FootageFiles m_publicFootages;
    // Per ratio flag.
    QHash<int, QSharedPointer<CTNTimeline>> m_ratioTimelines;
    // ---- end of the template export run, its tasks and its completion ----
};
