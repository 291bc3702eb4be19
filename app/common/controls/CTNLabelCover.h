#pragma once

#include <QLabel>
#include <QPixmap>

// A label that paints a cover picture centred, with rounded corners. While default painting is on
// (an animation plays in it) it paints as a plain label.
//
// Threads: GUI thread only.
class CTNLabelCover : public QLabel {
    Q_OBJECT

public:
    explicit CTNLabelCover(QWidget* parent = nullptr);

    // Not fitToLabel: the label's own pixmap becomes a 28 by 28 thumbnail, nothing else changes.
    // Otherwise the picture is scaled to the label (its aspect kept unless ignoreAspect) and painted
    // with the corner radius; a side that fills the label loses what the radius would cut off.
    void setCover(const QPixmap& pixmap, double radius, bool fitToLabel, bool ignoreAspect);
    // Replaces the painted picture only: no resize, no repaint.
    void setCoverPixmap(const QPixmap& pixmap);
    void setDefaultPaint(bool on);

    QSize coverSize() const { return QSize(m_coverWidth, m_coverHeight); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_coverWidth = 0;
    int m_coverHeight = 0;
    double m_radius = 4.0;
    QPixmap m_cover;
    bool m_defaultPaint = false;
};
