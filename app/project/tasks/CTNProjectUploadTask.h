#pragma once

#include <QObject>

#include <cstdint>

// One cloud upload of a draft, known by its upload time (milliseconds since the epoch). For now it
// only holds its place in the task registry: the transfer itself is not built yet, so a task never
// starts work of its own.
//
// Threads: GUI thread only.
class CTNProjectUploadTask : public QObject {
    Q_OBJECT

public:
    explicit CTNProjectUploadTask(std::int64_t uploadTime);

    std::int64_t uploadTime() const { return m_uploadTime; }
    // Ends the task; it deletes itself once control returns to the event loop.
    void stopTask();

signals:
    // Asks the task to check with the server whether the upload may go ahead.
    void checkUploadCondition();

private:
    std::int64_t m_uploadTime;
};
