#include "CTNPrograssSlider.h"

#include <limits>

namespace {

int toPosition(std::int64_t value, std::int64_t step)
{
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
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QSlider::valueChanged, this, &CTNPrograssSlider::onPositionChanged);
}

void CTNPrograssSlider::setStep(std::int64_t step)
{
    m_step = step < 1 ? 1 : step;
}

void CTNPrograssSlider::setRange(std::int64_t minimum, std::int64_t maximum)
{
    m_settingByCaller = true;
    QSlider::setRange(toPosition(minimum, m_step), toPosition(maximum, m_step));
    m_settingByCaller = false;
}

void CTNPrograssSlider::setValue(std::int64_t value)
{
    m_settingByCaller = true;
    QSlider::setValue(toPosition(value, m_step));
    m_settingByCaller = false;
}

void CTNPrograssSlider::onPositionChanged(int position)
{
    if (!m_settingByCaller)
        emit sliderValueChanged(static_cast<std::int64_t>(position) * m_step);
}
