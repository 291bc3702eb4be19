#pragma once

#include <QLine>
#include <QWidget>

// A thin line over the tracks, 10 px wide with its line at x = 5: in hover style it follows the
// mouse to preview a time, in attract style it marks where a dragged or trimmed clip snaps. The
// mouse passes through it; it starts hidden.
//
// Threads: GUI thread only.
class CTNTimelinePreviewLine : public QWidget {
    Q_OBJECT

public:
    explicit CTNTimelinePreviewLine(QWidget* parent);

    // The line is 42 px shorter than the height given.
    void setLineHeight(int height);

    bool m_hoverStyle = true;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_height = 500;
    QLine m_line;
};
