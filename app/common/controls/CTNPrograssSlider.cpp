/*
 * Maps 64-bit values to int slider positions by dividing by a step, and multiplies back when it
 * reports. Mouse input moves the slider through jumpToPointer and is reported by reportPosition,
 * apart from the base class's own signals.
 */
#include "CTNPrograssSlider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include <limits>

namespace {

int toPosition(std::int64_t value, std::int64_t step)
{
    // With a step of 1000, 7,200,000,000 becomes position 7,200,000; the remainder is dropped, so
    // a reported value can be up to step - 1 short.
    const std::int64_t position = value / step;
    if (position > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (position < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(position);
}

} // namespace

CTNPrograssSlider::CTNPrograssSlider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("slider_prograss"));
    setFocusPolicy(Qt::NoFocus);
}

void CTNPrograssSlider::setStep(std::int64_t step)
{
    // At least 1, as toPosition divides by it. Range and value already set are not converted, so
    // the step has to be set before them.
    m_step = step < 1 ? 1 : step;
}

void CTNPrograssSlider::setRange(std::int64_t minimum, std::int64_t maximum)
{
    QSlider::setRange(toPosition(minimum, m_step), toPosition(maximum, m_step));
}

void CTNPrograssSlider::setValue(std::int64_t value)
{
    QSlider::setValue(toPosition(value, m_step));
}

void CTNPrograssSlider::jumpToPointer(int x)
{
    if (width() <= 0)
        return;
    const double fraction = double(x) / width();
    // A press at x = 50 of 200 in a range of 0 to 1000 gives 250. A pointer dragged past either
    // end is clamped by QSlider. Subtracting as doubles keeps a wide range from overflowing int.
    QSlider::setValue(int(minimum() + fraction * (double(maximum()) - minimum())));
}

void CTNPrograssSlider::reportPosition()
{
    // In 64 bits: a long film in microseconds does not fit 32.
    emit sliderValueChanged(static_cast<std::int64_t>(value()) * m_step);
}

void CTNPrograssSlider::mousePressEvent(QMouseEvent* event)
{
    emit sliderPressed();
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The handle's place has to be taken before jumpToPointer moves it.
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (handle.contains(event->pos()))
        m_dragging = true;
    else
        jumpToPointer(event->pos().x());
    QSlider::mousePressEvent(event);
}

void CTNPrograssSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        jumpToPointer(event->pos().x());
        reportPosition();
    }
    QSlider::mouseMoveEvent(event);
}

void CTNPrograssSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // Reported with or without a drag, so a click beside the handle delivers the position taken at
    // the press.
    reportPosition();
    m_dragging = false;
    QSlider::mouseReleaseEvent(event);
}
