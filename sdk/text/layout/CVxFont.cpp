#include "CVxFont.h"

#include "VxFontFamily.h"

#include <cmath>

namespace {

constexpr std::uint32_t kMaxStretch = 4000;

QFont::Style qtStyleOf(std::uint32_t style)
{
    if (style == SVxFontStyleBits::Italic)
        return QFont::StyleItalic;
    if (style == SVxFontStyleBits::Oblique)
        return QFont::StyleOblique;
    return QFont::StyleNormal;
}

// Fuzzy inequality of a percentage and 100.
bool differsFromNormal(float percent)
{
    return std::fabs(percent - 100.0f) * 100000.0f > std::fmin(std::fabs(percent), 100.0f);
}

} // namespace

CVxRefPtr<CVxFont> CVxFont::create(const SVxFontDesc& desc)
{
    return CVxRefPtr<CVxFont>(new CVxFont(desc));
}

CVxFont::CVxFont(const SVxFontDesc& desc)
    : m_desc(desc)
{
    if (!(m_desc.pixelSize >= 1.0f))
        m_desc.pixelSize = 1.0f;
    if (m_desc.styleBits.stretch > kMaxStretch)
        m_desc.styleBits.stretch = kMaxStretch;
}

CVxFont::~CVxFont()
{
    m_qtMetrics.reset();
    m_qtFont.reset();
}

bool CVxFont::hasLetterSpacing() const
{
    if (letterSpacingAbsolute())
        return std::fabs(m_desc.letterSpacing) > 0.00001f;
    return differsFromNormal(m_desc.letterSpacing);
}

bool CVxFont::ensureQtFont()
{
    if (m_qtFont)
        return true;
    auto font = std::make_unique<QFont>();
    font->setFamily(VxResolveFontFamily(m_desc.family.toQString()));
    if (!m_desc.styleName.isEmpty())
        font->setStyleName(m_desc.styleName.toQString());
    // Pixel sizes beyond what any font engine draws are held at a size that still truncates safely.
    font->setPixelSize(int(std::fmin(m_desc.pixelSize, 1e6f)));
    font->setWeight(int(m_desc.styleBits.weight));
    font->setFixedPitch(m_desc.styleBits.fixedPitch != 0);
    font->setStyle(qtStyleOf(m_desc.styleBits.style));
    font->setStyleStrategy(QFont::PreferOutline);
    font->setStretch(int(m_desc.styleBits.stretch));
    if (!m_desc.styleBits.noLetterSpacing && std::isfinite(m_desc.letterSpacing)) {
        if (letterSpacingAbsolute()) {
            if (std::fabs(m_desc.letterSpacing) > 0.00001f)
                font->setLetterSpacing(QFont::AbsoluteSpacing, qreal(m_desc.letterSpacing));
        } else if (differsFromNormal(m_desc.letterSpacing)) {
            const qreal m = QFontMetricsF(*font).horizontalAdvance(QLatin1Char('M'));
            font->setLetterSpacing(QFont::AbsoluteSpacing, qreal(m_desc.letterSpacing - 100.0f) / 100.0 * m);
        }
    }
    m_qtMetrics = std::make_unique<QFontMetricsF>(*font);
    m_qtFont = std::move(font);
    return true;
}

const QFont& CVxFont::qtFont()
{
    ensureQtFont();
    return *m_qtFont;
}

float CVxFont::ascent()
{
    ensureQtFont();
    return float(m_qtMetrics->ascent());
}

float CVxFont::descent()
{
    ensureQtFont();
    return float(m_qtMetrics->descent());
}

float CVxFont::advance(unsigned code)
{
    ensureQtFont();
    return float(m_qtMetrics->horizontalAdvance(QChar(ushort(code))));
}
