#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>

class CTNProjectDownloadTask;
class CTNProjectUploadTask;

// The registry of the cloud transfers: uploads by upload time, downloads by cloud project id.
// Uploads run one at a time in that order: only the first task is ever started, and removing one
// may start the next; downloads run side by side. The registry owns its tasks; destroying it ends
// every task still held.
//
// Threads: GUI thread only, the instance getter included.
class CTNProjectTaskManager : public QObject {
    Q_OBJECT

public:
    static CTNProjectTaskManager* getInstance();
    static void destroyInstance();
    ~CTNProjectTaskManager() override;

    // Null when a task of that upload time is held already.
    CTNProjectUploadTask* addUploadTask(std::int64_t uploadTime);
    CTNProjectUploadTask* getUploadTask(std::int64_t uploadTime);
    // Starts the task only when it is the first one held.
    void startUploadTask(std::int64_t uploadTime);
    // With startNext, the first task left (if any) is started.
    void removeUploadTask(std::int64_t uploadTime, bool startNext);
    bool hasUploadTask() const { return !m_uploadTasks.isEmpty(); }

    // The task held under the project id, made (with its thread) when there is none.
    CTNProjectDownloadTask* addDownloadTask(std::int64_t projectId);
    CTNProjectDownloadTask* getDownloadTask(std::int64_t projectId) const;
    void startDownloadTask(std::int64_t projectId);
    // The task stops reporting and its transfers are withdrawn; the GUI thread waits for it at
    // most DownloadEndWait, the task going by itself once a blocking request it waits on ends.
    void removeDownloadTask(std::int64_t projectId);
    static constexpr int DownloadEndWait = 2000;

private:
    CTNProjectTaskManager() = default;

    QMap<std::int64_t, QPointer<CTNProjectUploadTask>> m_uploadTasks;
    QMap<std::int64_t, CTNProjectDownloadTask*> m_downloadTasks;
    static std::unique_ptr<CTNProjectTaskManager> s_instance;
};
