#pragma once

#include <QFrame>
#include <QMap>
#include <QString>

class CTNSpinBox;
class CTNSlider;

// A slider and a drag spin box showing one integer; the slider works in hundredths, and
// valueChanged carries its value (a hundred times the shown one). A press on either, or the spin
// box's gesture, is framed by sliderMousePress and sliderMouseRelease, which the panels make one
// undoable edit of. The tags are the panels' own.
//
// Threads: GUI thread only.
class CTNIntSlider : public QFrame {
    Q_OBJECT

public:
    explicit CTNIntSlider(QWidget* parent = nullptr);

    // The spin box's step is a hundredth of the range, at least 1.
    void setRange(int minimum, int maximum);
    void setValue(double value);
    int value() const;
    void setSuffix(const QString& suffix);
    void setTag(const QString& key, const QString& value) { m_tags.insert(key, value); }
    const QMap<QString, QString>& tags() const { return m_tags; }

signals:
    void valueChanged(int value);
    void sliderMousePress();
    void sliderMouseRelease();

public slots:
    void onSpinBoxValueChanged(int value);
    void onSliderValueChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CTNSlider* m_slider = nullptr;
    CTNSpinBox* m_spinBox = nullptr;
    QMap<QString, QString> m_tags;
};
