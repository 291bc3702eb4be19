#include "CVxTextAnimator.h"

#include <utility>

void CVxTextAnimator::addSelector(Selector* selector)
{
    if (selector)
        m_selectors.emplace_back(selector);
}

void CVxTextAnimator::setProperty(std::int32_t id, const CVxVariant& value)
{
    m_properties[id] = value;
}

CVxTextAnimator::RangeSelector::RangeSelector(float rangeStart, float rangeEnd)
    : start(rangeStart)
    , end(rangeEnd)
{
    if (start > end)
        std::swap(start, end);
}
