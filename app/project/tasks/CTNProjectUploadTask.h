#pragma once

#include "CTNEngineManager.h"
#include "STNCompileSettings.h"
#include "STNFootageConvertTask.h"
#include "STNTaskFile.h"
#include "STNUploadCertificate.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class CTNUploadClient;
class ITNUploadTaskListener;
class QThread;
struct STNConvertResult;

// One cloud upload of an exported draft, known by its upload time (milliseconds since the epoch).
// First it checks with the server whether the upload may go ahead; then the export fills it
// through setUploadTaskInfo and it transcodes the footage that asks for it, puts the files into
// object storage, has the listener build the project package, puts that and the info.json (or
// compile.xml), and finally makes or changes the cloud project ("project/update") or starts a
// render on the server ("video/create"). Every step that ends the upload tells the listener so,
// asking it to remove the task.
//
// Threads: made, filled and stopped on the GUI thread; its slots run on its own worker thread and
// reach the engine bridge, the draft manager, the clips and the listener only by calls queued to
// the GUI thread. Its signals of the outcome are emitted on the GUI thread.
class CTNProjectUploadTask : public QObject {
    Q_OBJECT

public:
    // Modes of setUploadTaskInfo.
    static constexpr int kExportMode = 0;  // info.json, a cloud project
    static constexpr int kCompileMode = 1; // compile.xml, a render on the server

    // Footage records by aspect-ratio name, then footage id.
    using FootageFiles = QHash<QString, QHash<QString, STNFootageConvertTask>>;

    // The longest stopTask waits for the worker thread, which may sit in a blocking request; the
    // task goes by itself once that ends.
    static constexpr int kStopWait = 2000;

    explicit CTNProjectUploadTask(std::int64_t uploadTime);

    std::int64_t uploadTime() const { return m_uploadTime; }
    // Silences the task, stops its transfers and quits its thread, waiting at most kStopWait for
    // it; the task deletes itself once its thread has ended.
    void stopTask();

    // Called by the export once it has written its files; starts the upload.
    void setUploadTaskInfo(int mode, const QString& projectUuid, const QString& infoJsonPath,
        const QList<STNTaskFile>& files, const FootageFiles& footageFiles,
        const CTNEngineManager::InteractProjectInfo& compileInfo, const STNCompileSettings& compileSettings,
        ITNUploadTaskListener* listener);
    // The project package the listener built when asked (an entry of kind kProject).
    void uploadFile(const STNTaskFile& file);

    // The object name of a footage file: "<ratio>|<footage id>".
    static QString footageKey(const QString& ratio, const QString& footageId);
    // Which footage entries count towards the transcodings: a non-empty key, a source that is no
    // playlist, and conversion settings.
    static int countTranscodeFiles(const FootageFiles& footageFiles);
    // The converted path a transcoding writes: a video's ".mov" (or any other suffix than "mp4"
    // and "m4a") gets ".mp4" appended.
    static QString transcodedPath(const QString& convertedPath, bool sourceIsVideo);

signals:
    // Asks the task to check with the server whether the upload may go ahead.
    void checkUploadCondition();
    void start();
    // The last transcoding ended well.
    void beginUploadFile();
    void uploadJson();
    void uploadXml();
    // The check's answer: whether the upload may go on, and the server's modification time
    // (milliseconds) of the draft's cloud project by its id, empty when there is none.
    void signalCheckUploadConditionReturn(int64_t uploadTime, bool success, QMap<QString, int64_t> map);
    // The whole upload succeeded.
    void signalUploadFinish(int64_t uploadTime);

private slots:
    void onCheckUploadCondition();
    void onStartTask();
    void uploadFiles();
    void uploadJsonFile();
    void uploadXmlFile();
    void receiveUploadResults(map_upload_task result);

private:
    // What the GUI thread alone touches: the listener and the engine bridge, guarded.
    struct SGuiSide {
        QPointer<QObject> listenerObject;
        ITNUploadTaskListener* listener = nullptr;
        QPointer<CTNEngineManager> engine;
        // Hears the transcodings; made with the first of them.
        QObject* convertReceiver = nullptr;
    };
    // What the GUI thread hands to the worker thread, under its lock.
    struct SGiven {
        bool filled = false;
        int mode = -1;
        QString projectUuid;
        QString infoJsonPath;
        QString resolvingPower;
        QList<STNTaskFile> files;
        FootageFiles footageFiles;
        CTNEngineManager::InteractProjectInfo compileInfo;
        STNVideoCreateInfo videoCreateInfo;
        QList<STNTaskFile> packages;
    };
    // Lets calls from the GUI thread find the task on its thread while it lives.
    struct SWorkerLink {
        // Runs call(task) on the task's thread; nothing once the task is gone.
        template <typename Call> void post(Call call);

        std::mutex mutex;
        CTNProjectUploadTask* task = nullptr;
    };

    ~CTNProjectUploadTask() override;

    // signalCheckUploadConditionReturn, emitted on the GUI thread.
    void answerCondition(bool success, const QMap<QString, int64_t>& projects);
    // The listener still lives and the task was not stopped.
    bool isHeard() const { return !m_ended && !m_stopped->load() && m_listenerAlive->load(); }
    // The outcome for the listener: an empty error for success.
    void finishTask(const QString& error, bool isDeleteTask);
    void askForPackage();
    // The worker's copy of what the export gave.
    void takeGiven();
    bool processTransTask(bool& started);
    bool processUploadTask();
    void onConvertFinished(const STNConvertResult& result);
    void uploadPackages();
    void startUpload(const QMap<QString, QString>& files);
    // False, the task finished with the step's message, when the GUI's engine has gone.
    bool ensureEngine();
    // False, the task finished with the step's message, when the upload client or the file list
    // is missing.
    bool ensureClientAndFiles();

    // The result processing (CTNProjectUploadTask_results.cpp).
    bool resetFootageInfo(QMap<QString, QString>& footagePaths, QMap<QString, QStringList>& footageInfos) const;
    bool updateCompileInfo(const QMap<QString, QString>& footagePaths);
    bool updateFootageInfoData(const QMap<QString, QStringList>& footageInfos);
    void finishUpload(const QString& projectId, const QString& infoUrl, const QString& xmlUrl);

    const std::int64_t m_uploadTime;
    QThread* m_thread;
    const std::shared_ptr<SGuiSide> m_gui = std::make_shared<SGuiSide>();
    const std::shared_ptr<SWorkerLink> m_link = std::make_shared<SWorkerLink>();
    const std::shared_ptr<std::atomic<bool>> m_stopped = std::make_shared<std::atomic<bool>>(false);
    const std::shared_ptr<std::atomic<bool>> m_listenerAlive = std::make_shared<std::atomic<bool>>(false);

    std::mutex m_givenLock;
    SGiven m_given;

    // The worker thread's.
    int m_mode = -1;
    QString m_projectUuid;
    QString m_infoJsonPath;
    QString m_resolvingPower = QStringLiteral("1080");
    QList<STNTaskFile> m_files;
    FootageFiles m_footageFiles;
    CTNEngineManager::InteractProjectInfo m_compileInfo;
    STNVideoCreateInfo m_videoCreateInfo;
    // The package's address, kept from the batch that brought it to the last one.
    QString m_projectUrl;
    CTNUploadClient* m_uploadClient = nullptr;
    // The names of the running batch that must come back with a certificate.
    QStringList m_expectedNames;
    // The listener was told the upload ended.
    bool m_ended = false;
};
