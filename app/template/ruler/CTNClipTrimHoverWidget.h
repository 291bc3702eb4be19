#pragma once

#include <QFrame>
#include <QString>

#include <cstdint>

// The trim window on template mode's ruler: a translucent bar as long as the footage holder,
// labelled with its length in seconds.
//
// Threads: GUI thread only.
class CTNClipTrimHoverWidget : public QFrame {
    Q_OBJECT

public:
    explicit CTNClipTrimHoverWidget(QWidget* parent = nullptr);

    // Milliseconds.
    void setDuration(int64_t duration);
    int64_t duration() const { return m_duration; }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int64_t m_duration = 0;
    QString m_text;
};
