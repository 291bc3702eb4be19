#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>

// One image thumbnail loaded, turned and scaled on the global thread pool. It lives on the thread
// that starts it, which alone reads the thumbnail, after `loaded`, and it deletes itself then.
// The two atomics order the hand-overs both ways, also for ThreadSanitizer, which does not see
// Qt's own locks.
class CTNImageThumbnailJob : public QObject {
    Q_OBJECT

public:
    // rotation: quarter turns clockwise of the picture's display.
    CTNImageThumbnailJob(const QString& path, int rotation);

    void start();
    const QString& path() const { return m_path; }
    // Valid once `loaded` has come; null when the file did not load.
    QImage thumbnail() const;

signals:
    void loaded();

private:
    void run();

    const QString m_path;
    const int m_rotation;
    QImage m_thumbnail;
    std::atomic<int> m_started { 0 };
    std::atomic<int> m_done { 0 };
};
