#pragma once

#include <QWidget>

class CTNIconPushBtn;
class CTNLabelCover;
class QLabel;
class QProgressBar;

// One row of a cloud project being downloaded or uploaded: cover, name, a bar, the bytes so far
// of the total and the percentage, and a button to stop it. It transfers nothing itself: the
// cloud project list feeds it and stops the transfer it asks to stop.
//
// Threads: GUI thread only.
class CTNProjectProgressWidget : public QWidget {
    Q_OBJECT

public:
    explicit CTNProjectProgressWidget(QWidget* parent = nullptr);

    void setCover(const QPixmap& pixmap);
    // Byte counts, and a percentage from 0 to 100 or -1 when the sender has none. A total of -1
    // hides the byte counts; with no percentage either, nothing changes.
    void setProgress(qint64 current, qint64 total, float percent);
    // Shows the file name of the path.
    void setTitle(const QString& path);

    bool isDownload = false;
    QString taskId;

signals:
    void signalStopTask(QString taskId, bool isDownload);

private:
    QLabel* m_title = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_current = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_separator = nullptr;
    QProgressBar* m_bar = nullptr;
    CTNLabelCover* m_cover = nullptr;
    QWidget* m_counts = nullptr;
};
