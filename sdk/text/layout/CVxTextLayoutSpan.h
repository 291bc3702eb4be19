#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "CVxTextLayerDesc.h"
#include "CVxTextLayout.h"
#include "SVxColor.h"

#include <cstdint>

// A style that applies to the characters start <= i < end (UTF-16 units) of a layout's text. Types 0
// to 4 change the shaping; types 5 to 12 are looked up per glyph through the span list's segments.
// A negative start becomes 0 and an end below start becomes start + 1 (an end equal to start stays:
// an empty span). Immutable values owned by their span list.
class CVxTextLayout::Span {
public:
    enum Type : std::int32_t {
        FontSizeRatio = 0,
        Family = 1,
        Weight = 2,
        Italic = 3,
        Underline = 4,
        LayerDesc = 5,
        OutlineWidth = 6,
        Color = 7,
        SecondaryColor = 8,
        Opacity = 9,
        BodyOpacity = 10,
        OutlineOpacity = 11,
        ShadowOpacity = 12,
    };
    // The types looked up per glyph, the first of them at slot 0 of a glyph's span indices.
    static constexpr std::int32_t kFirstRenderType = LayerDesc;
    static constexpr std::int32_t kLastRenderType = ShadowOpacity;

    Span(std::int32_t type, std::int32_t start, std::int32_t end);
    Span(const Span&) = delete;
    Span& operator=(const Span&) = delete;
    virtual ~Span() = default;

    std::int32_t type() const { return m_type; }
    std::int32_t start() const { return m_start; }
    std::int32_t end() const { return m_end; }

    // Same type and range, and values equal within the type's tolerance; false for null.
    virtual bool equals(const Span* other) const;
    // Consistent with equals: float and colour values are not hashed.
    virtual std::uint64_t hash() const;

private:
    std::int32_t m_type;
    std::int32_t m_start;
    std::int32_t m_end;
};

// A span with one value of type Value, compared by Compare.
template <typename Value, std::int32_t SpanType, typename Compare> class CVxTextValueSpan : public CVxTextLayout::Span {
public:
    static constexpr std::int32_t kType = SpanType;

    CVxTextValueSpan(std::int32_t start, std::int32_t end, const Value& value)
        : Span(SpanType, start, end)
        , m_value(value)
    {
    }

    const Value& value() const { return m_value; }

    bool equals(const Span* other) const override
    {
        return Span::equals(other) && Compare()(m_value, static_cast<const CVxTextValueSpan*>(other)->m_value);
    }
    std::uint64_t hash() const override { return Compare().hash(Span::hash(), m_value); }

private:
    Value m_value;
};

// How span values compare and hash.
struct SVxFuzzyFloatCompare {
    bool operator()(float a, float b) const;
    std::uint64_t hash(std::uint64_t h, float) const { return h; }
};
struct SVxOpacityCompare {
    bool operator()(float a, float b) const;
    std::uint64_t hash(std::uint64_t h, float) const { return h; }
};
struct SVxColorCompare {
    bool operator()(const SVxColor& a, const SVxColor& b) const { return a == b; }
    std::uint64_t hash(std::uint64_t h, const SVxColor&) const { return h; }
};
struct SVxFamilyCompare {
    bool operator()(const CVxString& a, const CVxString& b) const { return a == b; }
    std::uint64_t hash(std::uint64_t h, const CVxString& family) const;
};
struct SVxExactIntCompare {
    bool operator()(std::int32_t a, std::int32_t b) const { return a == b; }
    std::uint64_t hash(std::uint64_t h, std::int32_t value) const;
};
struct SVxExactBoolCompare {
    bool operator()(bool a, bool b) const { return a == b; }
    std::uint64_t hash(std::uint64_t h, bool value) const;
};
// Both null, or both present and equal.
struct SVxLayerDescCompare {
    bool operator()(const CVxRefPtr<CVxTextLayerDesc>& a, const CVxRefPtr<CVxTextLayerDesc>& b) const;
    std::uint64_t hash(std::uint64_t h, const CVxRefPtr<CVxTextLayerDesc>& desc) const;
};

// The ratio of the font size to the layout's base pixel size.
class CVxTextLayout::FontSizeRatioSpan : public CVxTextValueSpan<float, Span::FontSizeRatio, SVxFuzzyFloatCompare> {
public:
    using CVxTextValueSpan::CVxTextValueSpan;
};
class CVxTextLayout::FamilySpan : public CVxTextValueSpan<CVxString, Span::Family, SVxFamilyCompare> {
public:
    using CVxTextValueSpan::CVxTextValueSpan;
};
// On Qt's 0-99 scale.
class CVxTextLayout::WeightSpan : public CVxTextValueSpan<std::int32_t, Span::Weight, SVxExactIntCompare> {
public:
    using CVxTextValueSpan::CVxTextValueSpan;
};
class CVxTextLayout::ItalicSpan : public CVxTextValueSpan<bool, Span::Italic, SVxExactBoolCompare> {
public:
    using CVxTextValueSpan::CVxTextValueSpan;
};
class CVxTextLayout::UnderlineSpan : public CVxTextValueSpan<bool, Span::Underline, SVxExactBoolCompare> {
public:
    using CVxTextValueSpan::CVxTextValueSpan;
};
// The layered look of its glyphs; the reference may be null.
class CVxTextLayout::LayerDescSpan
    : public CVxTextValueSpan<CVxRefPtr<CVxTextLayerDesc>, Span::LayerDesc, SVxLayerDescCompare> {
public:
    using CVxTextValueSpan::CVxTextValueSpan;
};
class CVxTextLayout::OutlineWidthSpan : public CVxTextValueSpan<float, Span::OutlineWidth, SVxFuzzyFloatCompare> {
public:
    using CVxTextValueSpan::CVxTextValueSpan;
};
class CVxTextLayout::ColorSpan : public CVxTextValueSpan<SVxColor, Span::Color, SVxColorCompare> {
public:
    using CVxTextValueSpan::CVxTextValueSpan;
};
class CVxTextLayout::SecondaryColorSpan : public CVxTextValueSpan<SVxColor, Span::SecondaryColor, SVxColorCompare> {
public:
    using CVxTextValueSpan::CVxTextValueSpan;
};
class CVxTextLayout::OpacitySpan : public CVxTextValueSpan<float, Span::Opacity, SVxOpacityCompare> {
public:
    using CVxTextValueSpan::CVxTextValueSpan;
};
class CVxTextLayout::BodyOpacitySpan : public CVxTextValueSpan<float, Span::BodyOpacity, SVxOpacityCompare> {
public:
    using CVxTextValueSpan::CVxTextValueSpan;
};
class CVxTextLayout::OutlineOpacitySpan : public CVxTextValueSpan<float, Span::OutlineOpacity, SVxOpacityCompare> {
public:
    using CVxTextValueSpan::CVxTextValueSpan;
};
class CVxTextLayout::ShadowOpacitySpan : public CVxTextValueSpan<float, Span::ShadowOpacity, SVxOpacityCompare> {
public:
    using CVxTextValueSpan::CVxTextValueSpan;
};
