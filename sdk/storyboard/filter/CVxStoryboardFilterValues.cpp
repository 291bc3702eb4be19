/*
 * Each setter reads an element value by name from the instance context and writes it to the
 * wrapped effect's settings under a numeric id. Every float read goes through real(), so single(),
 * length(), setInteger() and setPair() are sampled at m_info->time, while text(), booleans and
 * colours are read without a time. The object keeps one reference and three raw pointers and owns
 * none of them, so all four must outlive it.
 */
#include "CVxStoryboardFilterValues.h"

#include <cmath>
#include <limits>

CVxStoryboardFilterValues::CVxStoryboardFilterValues(const CVxStoryboardBaseFilter& filter,
    CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info, IVxEffectSettings* settings)
    : m_filter(filter)
    , m_ctx(ctx)
    , m_info(info)
    , m_settings(settings)
{
}

double CVxStoryboardFilterValues::real(const char* name) const
{
    return m_ctx->GetFloat(CVxString(name), m_info->time);
}

float CVxStoryboardFilterValues::length(const char* name) const
{
    // The value is narrowed to float before scaling, and the factor comes from the render info, so
    // the same element value can give another length when the info changes.
    return CVxStoryboardBaseFilter::ScaleLength(single(name), m_info);
}

CVxString CVxStoryboardFilterValues::text(const char* name) const
{
    return m_ctx->GetString(CVxString(name));
}

CVxString CVxStoryboardFilterValues::textAt(const char* name) const
{
    return m_ctx->GetString(CVxString(name), m_info->time);
}

void CVxStoryboardFilterValues::setReal(std::int32_t id, const char* name) const
{
    m_settings->SetFloatParam(id, real(name));
}

void CVxStoryboardFilterValues::setSingle(std::int32_t id, const char* name) const
{
    m_settings->SetFloatParam(id, single(name));
}

void CVxStoryboardFilterValues::setLength(std::int32_t id, const char* name) const
{
    m_settings->SetFloatParam(id, length(name));
}

void CVxStoryboardFilterValues::setInteger(std::int32_t id, const char* name) const
{
    // A cast of a non-finite or out-of-range float is undefined; such values clamp.
    const double value = std::trunc(real(name));
    // NaN fails both limit comparisons below and the isnan test as well, so it is written as this
    // initial 0.
    std::int32_t integer = 0;
    // Both int32 limits are exact as doubles, so no value outside the range reaches the cast. For
    // example, 3e9 is written as 2147483647, and -2.7, already truncated, as -2.
    if (value >= double(std::numeric_limits<std::int32_t>::max()))
        integer = std::numeric_limits<std::int32_t>::max();
    else if (value <= double(std::numeric_limits<std::int32_t>::min()))
        integer = std::numeric_limits<std::int32_t>::min();
    else if (!std::isnan(value))
        integer = std::int32_t(value);
    m_settings->SetIntParam(id, integer);
}

void CVxStoryboardFilterValues::setBool(std::int32_t id, const char* name) const
{
    m_settings->SetBooleanParam(id, m_ctx->GetBool(CVxString(name)));
}

void CVxStoryboardFilterValues::setColor(std::int32_t id, const char* name) const
{
    const SVxColor color = m_ctx->GetColor(CVxString(name));
    // The order red, green, blue, alpha is fixed here. The array lives only until this function
    // returns.
    const float rgba[4] = { color.red, color.green, color.blue, color.alpha };
    m_settings->SetColorParam(id, rgba);
}

void CVxStoryboardFilterValues::setText(std::int32_t id, const char* name) const
{
    m_settings->SetStringParam(id, text(name));
}

void CVxStoryboardFilterValues::setTextAt(std::int32_t id, const char* name) const
{
    m_settings->SetStringParam(id, textAt(name));
}

void CVxStoryboardFilterValues::setPair(std::int32_t id, const char* nameX, const char* nameY) const
{
    const float xy[2] = { single(nameX), single(nameY) };
    m_settings->SetPosition2DParam(id, xy);
}

void CVxStoryboardFilterValues::setChoice(std::int32_t id, const char* name,
    std::initializer_list<std::pair<const char*, std::uint32_t>> choices, std::uint32_t fallback,
    Vx::CaseSensitivity cs) const
{
    const CVxString value = text(name);
    std::uint32_t index = fallback;
    // The number written is the one paired with the text, not the position in the list. With {
    // "a", 0 }, { "b", 3 } the text "b" writes 3. The break lets an earlier entry win over a later
    // duplicate, and an empty list leaves the fallback.
    for (const auto& choice : choices) {
        if (value.compare(CVxLatin1String(choice.first), cs) == 0) {
            index = choice.second;
            break;
        }
    }
    m_settings->SetMenuParam(id, index);
}

void CVxStoryboardFilterValues::setPath(std::int32_t id, const char* name) const
{
    // Emptiness is tested first so that ResolveResource is called only with a real name.
    const CVxString value = text(name);
    m_settings->SetStringParam(
        id, value.isEmpty() ? m_filter.resourceFolder().folder : m_filter.ResolveResource(value));
}

void CVxStoryboardFilterValues::setPathIfSet(std::int32_t id, const char* name) const
{
    const CVxString value = text(name);
    m_settings->SetStringParam(id, value.isEmpty() ? CVxString() : m_filter.ResolveResource(value));
}

void CVxStoryboardFilterValues::stampWholeMilliseconds() const
{
    // Truncating before the multiplication drops the fraction of a millisecond: 16.75 ms becomes
    // 16, then 16000 microseconds.
    m_settings->SetTimes(VxStoryboardMicroseconds(std::trunc(m_info->time) * 1000), 0, 0);
}

void CVxStoryboardFilterValues::stampExact() const
{
    // Truncating after the multiplication keeps whole microseconds: 16.75 ms becomes 16750.
    m_settings->SetTimes(VxStoryboardMicroseconds(std::trunc(m_info->time * 1000)), 0, 0);
}

std::int64_t VxStoryboardMicroseconds(double microseconds)
{
    // NaN must be caught first, because it compares false with both bounds and would otherwise
    // reach the cast.
    if (std::isnan(microseconds))
        return 0;
    // The bound lies a little below 2^63, about 9.223e18, so every value that reaches the cast
    // fits in 64 bits. Times from 9.2e18 up all become the maximum.
    if (microseconds >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (microseconds <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(microseconds);
}
