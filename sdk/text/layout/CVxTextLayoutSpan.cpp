#include "CVxTextLayoutSpan.h"

#include "VxFnvHash.h"
#include "VxStringHash.h"

#include <cmath>

CVxTextLayout::Span::Span(std::int32_t type, std::int32_t start, std::int32_t end)
    : m_type(type)
    , m_start(start < 0 ? 0 : start)
    , m_end(end)
{
    if (m_end < m_start)
        m_end = m_start + 1;
}

bool CVxTextLayout::Span::equals(const Span* other) const
{
    return other && other->m_type == m_type && other->m_start == m_start && other->m_end == m_end;
}

std::uint64_t CVxTextLayout::Span::hash() const
{
    std::uint64_t h = VxFnvHash(m_type);
    h = VxHashCombine(h, VxFnvHash(m_start));
    return VxHashCombine(h, VxFnvHash(m_end));
}

bool SVxFuzzyFloatCompare::operator()(float a, float b) const
{
    return std::fabs(a - b) * 100000.0f <= std::fmin(std::fabs(a), std::fabs(b));
}

bool SVxOpacityCompare::operator()(float a, float b) const
{
    return std::fabs(a - b) <= 0.01f;
}

std::uint64_t SVxFamilyCompare::hash(std::uint64_t h, const CVxString& family) const
{
    return VxHashCombine(h, std::uint64_t(VxHash(family, 0)));
}

std::uint64_t SVxExactIntCompare::hash(std::uint64_t h, std::int32_t value) const
{
    return VxHashCombine(h, VxFnvHash(value));
}

std::uint64_t SVxExactBoolCompare::hash(std::uint64_t h, bool value) const
{
    return VxHashCombine(h, VxFnvHash(value));
}

bool SVxLayerDescCompare::operator()(const CVxRefPtr<CVxTextLayerDesc>& a, const CVxRefPtr<CVxTextLayerDesc>& b) const
{
    if (!a || !b)
        return !a && !b;
    return a->equals(*b);
}

std::uint64_t SVxLayerDescCompare::hash(std::uint64_t h, const CVxRefPtr<CVxTextLayerDesc>& desc) const
{
    return desc ? VxHashCombine(h, desc->hash()) : h;
}
