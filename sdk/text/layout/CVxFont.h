#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxString.h"

#include <QFont>
#include <QFontMetricsF>

#include <cstdint>
#include <memory>

// The style bits of a font request.
struct SVxFontStyleBits {
    enum Style : std::uint32_t { Normal = 0, Italic = 1, Oblique = 2 };

    std::uint32_t noLetterSpacing : 1; // the Qt font gets no letter spacing (vertical text spaces itself)
    std::uint32_t disableElegantTextHeight : 1; // carried for the text layout, not read by the font
    std::uint32_t weight : 7; // Qt's 0-99 scale
    std::uint32_t stretch : 12; // Qt's stretch, at most 4000
    std::uint32_t fixedPitch : 1;
    std::uint32_t style : 2; // Style; other values are normal
};

// What a font is made from. Plain value.
struct SVxFontDesc {
    // Bit 26 of layoutBits; the other bits are carried and not read by the font.
    static constexpr std::uint32_t kLetterSpacingAbsolute = 1u << 26;

    // A family name, possibly followed by a blank and a suffix in square brackets; empty for the
    // system's default family.
    CVxString family;
    CVxString styleName; // Qt's style name; empty for none
    float pixelSize = 1;
    SVxFontStyleBits styleBits { 0, 0, 50, 0, 0, SVxFontStyleBits::Normal };
    std::uint32_t layoutBits = 0;
    // Percent of the normal spacing (100 is normal), or extra pixels per character when absolute.
    float letterSpacing = 100;
};

// The SDK's font: a font request that makes its Qt font and metrics on first use. Immutable apart
// from those; shared by reference count, used by one thread at a time (the Qt objects are made
// without a lock).
class CVxFont : public CVxRefCountedObjBase {
public:
    // Pixel size raised to 1 when smaller (or not a number), stretch lowered to 4000.
    static CVxRefPtr<CVxFont> create(const SVxFontDesc& desc);

    const SVxFontDesc& desc() const { return m_desc; }
    float pixelSize() const { return m_desc.pixelSize; }
    bool letterSpacingAbsolute() const { return (m_desc.layoutBits & SVxFontDesc::kLetterSpacingAbsolute) != 0; }
    float letterSpacing() const { return m_desc.letterSpacing; }
    // Whether the request asks for other than normal spacing, whatever noLetterSpacing says.
    bool hasLetterSpacing() const;

    // Makes the Qt font and its metrics once; always true.
    bool ensureQtFont();
    // The members below make the Qt objects first when needed.
    const QFont& qtFont();
    float ascent();
    float descent();
    // The horizontal advance of one UTF-16 code unit.
    float advance(unsigned code);

private:
    explicit CVxFont(const SVxFontDesc& desc);
    ~CVxFont() override;

    SVxFontDesc m_desc;
    std::unique_ptr<QFont> m_qtFont;
    std::unique_ptr<QFontMetricsF> m_qtMetrics;
};
