#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>

class CTNProjectUploadTask;

// The registry of the draft's cloud uploads, by upload time. Uploads run one at a time in that
// order: only the first task is ever started, and removing one may start the next. The registry
// owns its tasks; destroying it ends every task still held.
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

private:
    CTNProjectTaskManager() = default;

    QMap<std::int64_t, QPointer<CTNProjectUploadTask>> m_uploadTasks;
    static std::unique_ptr<CTNProjectTaskManager> s_instance;
};
