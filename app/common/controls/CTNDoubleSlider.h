#pragma once

#include <QFrame>
#include <QMap>
#include <QString>

class CTNDoubleSpinBox;
class CTNSlider;
class QLinearGradient;

// A slider and a floating-point drag spin box showing one value; the slider works in thousandths.
// A press on either, or the spin box's gesture, starts with sliderMousePress; its end is reported
// (sliderMouseReleaseValueChange, then sliderMouseRelease) only when the value changed meanwhile.
//
// Threads: GUI thread only.
class CTNDoubleSlider : public QFrame {
    Q_OBJECT

public:
    explicit CTNDoubleSlider(QWidget* parent = nullptr);

    // The spin box's step is a hundredth of the range.
    void setRange(double minimum, double maximum);
    void setValue(double value);
    double value() const;
    void setSuffix(const QString& suffix);
    void setEnabled(bool enabled);
    // The slider's maximum: a thousand times the spin box's.
    double maximum() const;
    // The slider's groove shows the gradient from then on.
    void setGradient(const QLinearGradient& gradient);
    void setTag(const QString& key, const QString& value) { m_tags.insert(key, value); }
    const QMap<QString, QString>& tags() const { return m_tags; }

signals:
    void valueChanged(double val);
    void sliderMousePress();
    void sliderMouseRelease();
    void sliderMouseReleaseValueChange(double val);

public slots:
    void onSpinBoxValueChanged(double value);
    void onSliderValueChanged(int value);
    void onSpinBoxEndTracking();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CTNSlider* m_slider = nullptr;
    CTNDoubleSpinBox* m_spinBox = nullptr;
    QMap<QString, QString> m_tags;
    bool m_changed = false;
};
