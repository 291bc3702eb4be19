#pragma once

#include "CTNEngineManager.h"
#include "STNFootageConvertTask.h"
#include "STNUploadFileInfo.h"
#include "STNVideoCreateInfo.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

class ITNUploadTaskListener;

// One cloud upload of an exported draft, known by its upload time (milliseconds since the epoch).
// The export fills it through setUploadTaskInfo and hears its outcome through its listener.
//
// Threads: GUI thread only.
class CTNProjectUploadTask : public QObject {
    Q_OBJECT

public:
    // Modes of setUploadTaskInfo.
    static constexpr int kExportMode = 0;  // info.json, a cloud project
    static constexpr int kCompileMode = 1; // compile.xml, a render on the server

    // Footage records by aspect-ratio name, then footage id.
    using FootageFiles = QHash<QString, QHash<QString, STNFootageConvertTask>>;

    explicit CTNProjectUploadTask(std::int64_t uploadTime);

    std::int64_t uploadTime() const { return m_uploadTime; }
    // Ends the task; it deletes itself once control returns to the event loop.
    void stopTask();

    // Called by the export once it has written its files; starts the upload.
    void setUploadTaskInfo(int mode, const QString& projectUuid, const QString& infoJsonPath,
        const QList<STNUploadFileInfo>& files, const FootageFiles& footageFiles,
        const CTNEngineManager::InteractProjectInfo& compileInfo, const STNVideoCreateInfo& videoCreateInfo,
        ITNUploadTaskListener* listener);
    // The project package the listener built when asked (an entry of kind kProject).
    void uploadFile(const STNUploadFileInfo& file);

signals:
    // Asks the task to check with the server whether the upload may go ahead.
    void checkUploadCondition();
    void start();

private:
    std::int64_t m_uploadTime;
    int m_mode = -1;
    QString m_projectUuid;
    QString m_infoJsonPath;
    QList<STNUploadFileInfo> m_files;
    FootageFiles m_footageFiles;
    CTNEngineManager::InteractProjectInfo m_compileInfo;
    STNVideoCreateInfo m_videoCreateInfo;
    ITNUploadTaskListener* m_listener = nullptr;
    QPointer<QObject> m_listenerObject;
};
