#pragma once

#include <QPixmap>
#include <QSlider>

// The zoom slider beside the ruler: a dark groove, the part between the zero position and the
// handle filled light, and its own handle picture (greyed while disabled).
//
// Threads: GUI thread only.
class CTNRulerSlider : public QSlider {
    Q_OBJECT

public:
    explicit CTNRulerSlider(QWidget* parent = nullptr);

signals:
    void mouseReleased();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_handle;
    QPixmap m_disabledHandle;
};
