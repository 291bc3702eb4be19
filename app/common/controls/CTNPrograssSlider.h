#pragma once

#include <QSlider>

#include <cstdint>

// The horizontal seek slider of the players: its values are 64-bit times in the caller's unit, its
// positions those times divided by the step (1 unless set), so that long media fit an int slider.
// sliderValueChanged reports the user's moves (position times step), never the caller's setRange
// or setValue.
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

private:
    void onPositionChanged(int position);

    std::int64_t m_step = 1;
    bool m_settingByCaller = false;
};
