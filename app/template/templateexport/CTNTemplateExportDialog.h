#pragma once

#include "CTNEngineManager.h"
#include "CTNExportTemplateWaitingDlg.h"
#include "CTNFileConvertGetter.h"
#include "CTNProjectUploadTask.h"
#include "CTNWholeFileCopies.h"
#include "CVxRefCountedObjBase.h"
#include "ITNConvertFailureReceiver.h"
#include "ITNTemplatePacker.h"
#include "ITNUploadTaskListener.h"
#include "SExportInfo.h"
#include "STNFootageConvertTask.h"
#include "STNTaskFile.h"
#include "STNTemplateInfo.h"
#include "SVxTemplatePackageCallback.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <cstdint>

class CTNClip;
class CTNFlowLayout;
class CTNIconPushBtn;
class CTNPrograssSlider;
class CTNTemplatePackage;
class CTNTimeline;
class QLabel;
class QMouseEvent;
struct CTNTemplateExportDialogForm;

// The dialog that turns the draft of template mode into a ".template" package with a cover and a
// preview (export mode 0, shown and driven by the user), or the draft into the packages of a cloud
// project upload (mode 1) or a server render (mode 2), run without being shown. The user names and
// describes the template, keeps or drops the draft's aspect ratios, takes the cover from the
// preview or from a picture file, and plays the default ratio's timeline. The opener forwards the
// engine's playback notices while the dialog is open. It is the bridge's template package callback
// from its construction and the listener of the upload task it fills.
//
// Topics: construction, paths and the upload listener (CTNTemplateExportDialog.cpp), the widget
// tree (_form.cpp), the cover (_cover.cpp), the preview player and dragging (_preview.cpp), the
// export run (_run.cpp), its tasks (_tasks.cpp), its completion (_completion.cpp) and the public
// export (_public.cpp).
//
// Threads: GUI thread only.
class CTNTemplateExportDialog : public QDialog,
                                public SVxTemplatePackageCallback,
                                public ITNConvertFailureReceiver,
                                public ITNTemplatePacker,
                                public ITNUploadTaskListener {
    Q_OBJECT

public:
    enum EExportMode { NoExport = -1, TemplateExport = 0, DraftUpload = 1, ServerRender = 2 };
    // m_taskResult.
    enum ETaskResult { TaskIdle = -1, TaskRunning = 0, TaskFinished = 1, TaskFailed = 2 };

    // What the form gives the export.
    struct ExportForm {
        QString name;
        QString englishName;
        QString description;
        QString englishDescription;
        // The default ratio first.
        QStringList ratios;
    };

    // An empty uuid makes a new one.
    CTNTemplateExportDialog(QWidget* parent, const QString& projectUuid);
    ~CTNTemplateExportDialog() override;

    // New template id (the uuid given, else a new one), folder name and the export and interflow
    // folders, for the next export. Neither the name nor the description ever shape a path.
    void resetForExport(const QString& projectUuid);
    void setExportMode(int mode) { m_exportMode = mode; }
    void setProjectName(const QString& name) { m_projectName = name; }
    void setExportInfo(const SExportInfo& info) { m_exportInfo = info; }
    // The dialog the export shows while it works; it may go away on its own.
    void setWaitingDialog(CTNExportTemplateWaitingDlg* dialog);
    // The upload task's id: its creation time in milliseconds since the epoch.
    void setUploadTime(std::int64_t uploadTime) { m_uploadTaskId = uploadTime; }

    int exportMode() const { return m_exportMode; }
    const QString& projectUuid() const { return m_templateId; }
    const QString& projectName() const { return m_projectName; }
    const SExportInfo& exportInfo() const { return m_exportInfo; }
    CTNExportTemplateWaitingDlg* waitingDialog() const { return m_waitingDialog; }
    std::int64_t uploadTime() const { return m_uploadTaskId; }
    // The local date and time of the last reset, "yyyy-MM-dd-hh-mm-ss".
    const QString& folderName() const { return m_folderName; }
    // The template export folder and the public export folder of this run.
    const QString& exportPath() const { return m_exportPath; }
    const QString& interflowFolder() const { return m_interflowFolder; }
    // The work folder the fixed footage is gathered in.
    static QString innerAssetFolder();
    // The ratios the export makes, the default one first.
    const QStringList& selectedRatios() const { return m_selectedRatios; }
    const QImage& coverImage() const { return m_coverImage; }
    int taskResult() const { return m_taskResult; }

    // The export of the form's texts and ratios: false when it failed at once (failedExport says
    // why) or did not start; a started export ends with finishExport or failedExport.
    bool runTemplateExport(const ExportForm& form);
    // The public export of the selected ratios (mode 1, or mode 2 through compileTimelineForPublic,
    // which needs the preview), handed to the upload task of the upload time. False when it could
    // not start or failed (failedExport says why); true also when there was no footage to upload,
    // which the user is told.
    bool exportDraftForPublic();
    bool compileTimelineForPublic();
    // Web (playlist) footage gets its address and playlist name, internal background pictures
    // their server address; the table becomes the footage handed to the upload task.
    bool prepareWebFootages(CTNProjectUploadTask::FootageFiles& ratioFootages);
    // Fills info and writes the interflow "info.json" with the packages and footage slots per
    // ratio; false without footage or duration, or for an internal footage without a plain name.
    bool buildPublicInfoJson(const QString& cover, int footageCount, qint64 duration,
        const QHash<QString, QList<STNInnerAssetInfo>>& ratioPackages,
        const CTNProjectUploadTask::FootageFiles& ratioFootages, STNTemplateInfo& info);
    // Hands the public export to the upload task of the upload time: its description file and
    // task files, its footage and, for a server compile, what to compile; false, through
    // on_taskFinished, when something is missing.
    bool updateExportTaskInfo();
    // After the package: the preview compile of a template export, else the project package
    // handed to the upload task.
    bool updateExportTaskInfo(const QString& packagePath);
    // The public export's cover, grabbed from the preview into the interflow folder; false
    // without a preview or when the grab or the save fails.
    bool makePublicCover(QString& path);
    // The time a public cover is grabbed at: 3 s, or the middle of a shorter preview.
    static std::int64_t publicCoverTime(std::int64_t previewDuration);
    // Swaps the web clips' playlist paths and their direct sources; false without a timeline.
    bool switchWebClipPaths(CTNTimeline* timeline, bool toDirect);
    // Lets the preview's timeline go while the engine is still there (the opener going away).
    void releasePreviewTimeline();

    // The engine's playback notices for the preview, forwarded by the opener.
    void onPlaybackTimelinePosition(std::int64_t position);
    void onPlaybackStopped();
    void onPlaybackEOF();

    // SVxTemplatePackageCallback: the SDK's report of a generated package; GUI thread.
    void onTemplatePackageGenerated(const CVxString& outputFilePath, int error) override;

    // ITNUploadTaskListener.
    QObject* listenerObject() override { return this; }
    void uploadTaskFinished(const QString& error, bool isDeleteTask) override;
    void projectPackageRequested() override;

signals:
    void closeWaitingDlg();
    void failedExport(QString message);
    void finishExport();
    void finishTask(QString message, bool isDeleteTask);
    void finishTask(QString message);
    void beginExportAndGenerateProject();
    void resetEditStatus();

public slots:
    void on_playBtnClicked();
    void on_pause();
    void on_prograssValueChanged(int64_t value);
    void on_ratioDeleteClicked(QString text);
    void on_btn_Cancel_clicked();
    void on_btn_Export_clicked();
    void on_btn_importTCover_clicked();
    void on_btn_getTCover_clicked();
    void on_waitingdlgClose();
    void on_taskFinished(QString errStr, bool isDeleteTask);
    void on_taskFinished(QString errStr);
    void on_uploadTemplateFinish(QString proid, bool bsuccess, QString msg);
    void on_beginExportAndGenerateProject();
    void on_cancelCurrentTask();
    void on_downloadFileFinished(QString taskID, bool bsuccess, QString msg);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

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

    // What a public export gathers over the ratios.
    struct PublicRun {
        CTNProjectUploadTask::FootageFiles footages;
        QHash<QString, QList<STNInnerAssetInfo>> packages;
        int footageCount = 0;
        // Microseconds.
        qint64 duration = 0;
    };

    // The public export (_public.cpp).
    void showPublicWaitingDialog();
    bool preparePublicFolders();
    // Before the run holds anything: logs, rejects the waiting dialog and emits failedExport.
    void failPublicStart(const char* logLine, const QString& message);
    // After: through on_taskFinished; always false.
    bool endPublicRun(const QString& message);
    void endEmptyPublicExport();
    void gatherPublicRatio(const QString& ratio, const QByteArray& projectXml, PublicRun& run);
    void gatherPublicVideoClip(const QSharedPointer<CTNClip>& clip, const QString& ratio, QSet<QString>& ids,
        QHash<QString, STNFootageConvertTask>& footages);
    void gatherPublicAudioClip(const QSharedPointer<CTNClip>& clip, const QString& ratio, QSet<QString>& ids,
        QHash<QString, STNFootageConvertTask>& footages);
    // Construction: the player controls under the preview, the preview timeline, the information
    // labels and the ratio tags.
    void buildPlayerControls();
    void loadPreviewTimeline();
    void fillInformation();
    void addRatioTags();
    void showCover();
    // The cover from the preview at the player's position, which the player then shows.
    void grabCover();
    void showPlayIcon(bool playing);

    // The run.
    ExportForm formValues() const;
    bool prepareRunFolders();
    bool exportRatio(
        const QString& ratio, const QByteArray& projectXml, CTNTemplatePackage& package, RunCollections& run);
    EClipOutcome gatherVideoClip(CTNClip& clip, const QString& ratio, QSet<QString>& footageIds, RunCollections& run);
    EClipOutcome gatherAudioClip(CTNClip& clip, const QString& ratio, QSet<QString>& footageIds, RunCollections& run);
    QString footageIdOf(CTNClip& clip, const QString& ratio);
    // Starts copying the file into the work folder, or notes its download when it is web footage.
    EClipOutcome gatherWholeFile(
        const QString& path, const QString& webAddress, const QString& output, RunCollections& run);
    static STNFootageConvertTask conversionTask(
        const QString& source, const QString& output, std::int64_t trimIn, std::int64_t trimOut);
    bool writePackageInfo(const ExportForm& form, const RunCollections& run);
    bool startGathering(RunCollections& run);
    bool startConversions(const QList<STNFootageConvertTask>& conversions);
    // ITNTemplatePacker: packs the run's work folder (the convert callback asks for it after the
    // last conversion).
    bool generateTemplatePackage(const QString& folder, const QString& templateId, const QString& outputPath) override;
    // ITNConvertFailureReceiver.
    void onConversionFailed(const QString& sourcePath) override;
    // Rejects the waiting dialog and this one and emits failedExport with the text; the run's
    // leftovers go, so that a failed export leaves no package behind.
    void failExport(const QString& message);
    // Waits for the run's whole-file copies: the message of the first that failed, else empty.
    QString failedCopyMessage();
    void stopRunWork();
    void removeRunFolders();

    // Its tasks and completion.
    bool compileTemplatePreview();
    void handleTaskError(const QString& message);
    void releaseRatioTimelines();
    void releaseExportTimelines();
    void cancelInteractiveExport();
    void cancelPublicExport();
    // Runs the event loop until the SDK reported the package being generated, at most a while.
    void waitForPackageGeneration();

    CTNTemplateExportDialogForm* ui = nullptr;
    CTNFlowLayout* m_ratioTagLayout = nullptr;
    CTNIconPushBtn* m_playButton = nullptr;
    QLabel* m_currentTimeLabel = nullptr;
    QLabel* m_durationLabel = nullptr;
    CTNPrograssSlider* m_progressSlider = nullptr;
    QPointer<CTNExportTemplateWaitingDlg> m_waitingDialog;
    QPointer<CTNEngineManager> m_engineManager;
    QString m_templateId;
    QString m_folderName;
    QString m_exportPath;
    QStringList m_selectedRatios;
    QSharedPointer<CTNTimeline> m_previewTimeline;
    bool m_isPlaying = false;
    bool m_isSeeking = false;
    // Microseconds; also the time of a grabbed cover.
    std::int64_t m_currentPosition = 0;
    std::int64_t m_duration = 0;
    bool m_isDragging = false;
    QPoint m_dragOffset;
    QImage m_coverImage;
    // The downloads of the run not yet finished: task id (the file name) to local file.
    QMap<QString, QString> m_pendingDownloadFiles;
    QString m_downloadFolder;
    QList<STNFootageConvertTask> m_convertTasks;
    QMap<QString, int> m_videoNameCounts;
    QMap<QString, int> m_audioNameCounts;
    std::int64_t m_uploadTaskId = 0;
    int m_exportMode = NoExport;
    QString m_interflowFolder;
    QString m_projectName;
    CTNEngineManager::InteractProjectInfo m_compileInfo;
    QPointer<CTNProjectUploadTask> m_projUploadTask;
    QList<STNTaskFile> m_taskFiles;
    QSet<QString> m_innerAssetIds;
    CTNProjectUploadTask::FootageFiles m_publicFootages;
    int m_taskResult = TaskIdle;
    // Per ratio flag.
    QHash<int, QSharedPointer<CTNTimeline>> m_ratioTimelines;
    SExportInfo m_exportInfo;
    // Made on first use by the export run.
    CVxRefPtr<CTNFileConvertGetter> m_convertGetter;
    // Between a package generation started and its report.
    bool m_generatingPackage = false;
    ExportForm m_runForm;
    CTNWholeFileCopies m_wholeFileCopies;
};
