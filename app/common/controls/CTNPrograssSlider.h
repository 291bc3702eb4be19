#pragma once

#include <QSlider>

#include <cstdint>

// The horizontal seek slider of the players ("slider_prograss"): its values are 64-bit times in the
// caller's unit, its positions those times divided by the step (1 unless set), so that long media
// fit an int slider. A press reports sliderPressed at once and, beside the handle, puts the handle
// under the pointer; a drag of the handle reports every move and the release, a click off the handle
// only the release: sliderValueChanged carries position times step. The caller's setRange and
// setValue report nothing.
//
// Threads: GUI thread only.
class CTNPrograssSlider : public QSlider {
    Q_OBJECT

public:
    explicit CTNPrograssSlider(QWidget* parent = nullptr);

    // Steps below 1 are taken as 1.
    void setStep(std::int64_t step);
    std::int64_t step() const { return m_step; }
    void setRange(std::int64_t minimum, std::int64_t maximum);
    void setValue(std::int64_t value);

signals:
    void sliderValueChanged(int64_t value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void jumpToPointer(int x);
    void reportPosition();

    bool m_dragging = false;
    std::int64_t m_step = 1;
};
