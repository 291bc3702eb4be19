/*
 * Couples a slider in hundredths with a spin box in whole numbers. A change of the spin box sets
 * the slider, and the slider's signal sets the spin box again and emits valueChanged. The loop
 * ends because setting a value already held emits nothing.
 */
#include "CTNIntSlider.h"

#include "CTNSlider.h"
#include "CTNSpinBox.h"
#include "TNSliderPair_p.h"

#include <QEvent>

namespace {

constexpr int kIntSliderFactor = 100;

} // namespace

CTNIntSlider::CTNIntSlider(QWidget* parent)
    : QFrame(parent)
    , m_slider(new CTNSlider(this, false))
    , m_spinBox(new CTNSpinBox(this))
{
    m_slider->setOrientation(Qt::Horizontal);
    layOutSliderPair(this, m_slider, m_spinBox);
    m_slider->setRange(0, 100 * kIntSliderFactor);
    m_slider->setPageStep(kIntSliderFactor);
    m_slider->setValue(0);
    m_spinBox->setRange(0, 100);
    m_spinBox->setSingleStep(1);
    connect(m_slider, &QSlider::valueChanged, this, &CTNIntSlider::onSliderValueChanged);
    connect(m_spinBox, qOverload<int>(&QSpinBox::valueChanged), this, &CTNIntSlider::onSpinBoxValueChanged);
    connect(m_spinBox, &CTNSpinBox::startTracking, this, &CTNIntSlider::sliderMousePress);
    connect(m_spinBox, &CTNSpinBox::endTracking, this, &CTNIntSlider::sliderMouseRelease);
}

void CTNIntSlider::setRange(int minimum, int maximum)
{
    m_spinBox->setRange(minimum, maximum);
    // A range of 0 to 1000 gives a step of 10; 0 to 50 would give 0 by integer division and is
    // raised to 1.
    m_spinBox->setSingleStep(qMax(1, (maximum - minimum) / 100));
    // Bounds beyond about 21 million either way would overflow an int once multiplied by 100.
    m_slider->setRange(minimum * kIntSliderFactor, maximum * kIntSliderFactor);
    m_slider->setPageStep(kIntSliderFactor);
}

void CTNIntSlider::setValue(double value)
{
    // The fraction is cut towards zero: 7.9 becomes 7 and -7.9 becomes -7.
    m_spinBox->setValue(int(value));
}

int CTNIntSlider::value() const
{
    return m_spinBox->value();
}

void CTNIntSlider::setSuffix(const QString& suffix)
{
    m_spinBox->setSuffix(suffix);
}

void CTNIntSlider::onSpinBoxValueChanged(int value)
{
    // Comes back through onSliderValueChanged, which reports it.
    m_slider->setValue(value * kIntSliderFactor);
}

void CTNIntSlider::onSliderValueChanged(int value)
{
    m_spinBox->setValue(value / kIntSliderFactor);
    // Read from the slider, not the argument, because the spin box may have moved it. A drag from
    // 4100 to 4250 sets the spin box to 42, which pulls the slider back to 4200; from 4200 to 4250
    // the spin box is unchanged and 4250 is reported.
    emit valueChanged(m_slider->value());
}

bool CTNIntSlider::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_slider || watched == m_spinBox) {
        if (event->type() == QEvent::MouseButtonPress)
            emit sliderMousePress();
        else if (event->type() == QEvent::MouseButtonRelease)
            emit sliderMouseRelease();
    }
    // Presses and releases are only observed, so the controls still handle them as usual.
    return QFrame::eventFilter(watched, event);
}
