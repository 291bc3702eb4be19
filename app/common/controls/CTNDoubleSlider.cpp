#include "CTNDoubleSlider.h"

#include "CTNDoubleSpinBox.h"
#include "CTNSlider.h"
#include "TNSliderPair_p.h"

#include <QEvent>
#include <QSignalBlocker>

#include <cmath>

namespace {

constexpr double kDoubleSliderFactor = 1000;

} // namespace

CTNDoubleSlider::CTNDoubleSlider(QWidget* parent)
    : QFrame(parent)
    , m_slider(new CTNSlider(this, false))
    , m_spinBox(new CTNDoubleSpinBox(this))
{
    m_slider->setOrientation(Qt::Horizontal);
    layOutSliderPair(this, m_slider, m_spinBox);
    m_slider->setRange(0, 1000000);
    m_slider->setValue(0);
    m_spinBox->setRange(0, 1000);
    m_spinBox->setSingleStep(10);
    connect(m_slider, &QSlider::valueChanged, this, &CTNDoubleSlider::onSliderValueChanged);
    connect(m_spinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &CTNDoubleSlider::onSpinBoxValueChanged);
    connect(m_spinBox, &CTNDoubleSpinBox::startTracking, this, &CTNDoubleSlider::sliderMousePress);
    connect(m_spinBox, &CTNDoubleSpinBox::endTracking, this, &CTNDoubleSlider::onSpinBoxEndTracking);
}

void CTNDoubleSlider::setRange(double minimum, double maximum)
{
    m_spinBox->setRange(minimum, maximum);
    m_spinBox->setSingleStep((maximum - minimum) / 100);
    m_slider->setRange(int(minimum * kDoubleSliderFactor), int(maximum * kDoubleSliderFactor));
}

void CTNDoubleSlider::setValue(double value)
{
    // The box keeps numbers rounded to its decimals. Playback sets the panels' sliders at every
    // needle step, mostly to about what they show: a number within half a last digit of the kept
    // one, by far more than a double's error, rounds to it again and changes nothing.
    double halfDigit = 0.5;
    for (int digit = m_spinBox->decimals(); digit > 0; --digit)
        halfDigit /= 10;
    if (std::abs(value - m_spinBox->value()) < 0.99 * halfDigit)
        return;
    if (!signalsBlocked()) {
        m_spinBox->setValue(value);
        return;
    }
    // Nobody hears this slider: the box and the slider take the number without the round of
    // signals between them that a user's change needs.
    const double before = m_spinBox->value();
    {
        const QSignalBlocker quietBox(m_spinBox);
        m_spinBox->setValue(value);
    }
    if (m_spinBox->value() == before)
        return;
    m_changed = true;
    const QSignalBlocker quietSlider(m_slider);
    m_slider->setValue(int(m_spinBox->value() * kDoubleSliderFactor));
}

double CTNDoubleSlider::value() const
{
    return m_spinBox->value();
}

void CTNDoubleSlider::setSuffix(const QString& suffix)
{
    m_spinBox->setSuffix(suffix);
}

void CTNDoubleSlider::setEnabled(bool enabled)
{
    QFrame::setEnabled(enabled);
    m_slider->setEnabled(enabled);
    m_spinBox->setEnabled(enabled);
}

double CTNDoubleSlider::maximum() const
{
    return double(m_slider->maximum());
}

void CTNDoubleSlider::setGradient(const QLinearGradient& gradient)
{
    m_slider->setGradient(gradient);
}

void CTNDoubleSlider::onSpinBoxValueChanged(double value)
{
    m_changed = true;
    {
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(int(value * kDoubleSliderFactor));
    }
    emit valueChanged(value);
}

void CTNDoubleSlider::onSliderValueChanged(int value)
{
    // Comes back through onSpinBoxValueChanged, which reports it.
    m_spinBox->setValue(value / kDoubleSliderFactor);
    m_changed = true;
}

void CTNDoubleSlider::onSpinBoxEndTracking()
{
    if (!m_changed)
        return;
    emit sliderMouseReleaseValueChange(m_spinBox->value());
    emit sliderMouseRelease();
    m_changed = false;
}

bool CTNDoubleSlider::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_slider || watched == m_spinBox) {
        if (event->type() == QEvent::MouseButtonPress)
            emit sliderMousePress();
        else if (event->type() == QEvent::MouseButtonRelease)
            onSpinBoxEndTracking();
    }
    return QFrame::eventFilter(watched, event);
}
