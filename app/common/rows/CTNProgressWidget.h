#pragma once

#include <QWidget>

class QLabel;

// One row of an upload list: the file's name (elided in the middle), its percentage and whether
// it is uploading or uploaded.
//
// Threads: GUI thread only.
class CTNProgressWidget : public QWidget {
    Q_OBJECT

public:
    explicit CTNProgressWidget(QWidget* parent = nullptr);

    // A fraction from 0 to 1, shown as a percentage with two decimals.
    void setProgress(float progress);
    float progress() const { return m_progress; }
    void setFileName(const QString& path);
    void setFinished(bool done);

private:
    QLabel* m_name = nullptr;
    QLabel* m_percent = nullptr;
    QLabel* m_state = nullptr;
    float m_progress = 0.0f;
};
