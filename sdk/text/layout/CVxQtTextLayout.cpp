// Construction, the document, the queries and the pieces of text ranges. The line and column
// building is in CVxQtTextLayout_horizontal.cpp and _vertical.cpp, span indices and underline bars
// in _decorations.cpp.
#include "CVxQtTextLayout.h"

#include "CVxMessageLogger.h"
#include "CVxTextLayoutSpanList.h"
#include "VxFontFamily.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace {

std::atomic<std::uint64_t> s_madeCount { 0 };

using Span = CVxTextLayout::Span;

QTextOption textOptionOf(const SVxTextLayoutOptions& options)
{
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirectionAuto);
    const std::uint32_t wrap = options.flags.wrapMode;
    option.setWrapMode(wrap >= 1 && wrap <= 4 ? QTextOption::WrapMode(wrap) : QTextOption::NoWrap);
    const std::uint32_t alignment = options.flags.alignment;
    Qt::Alignment qtAlignment = Qt::AlignAbsolute;
    for (const std::uint32_t flag : { VxAlignLeft, VxAlignRight, VxAlignHCenter }) {
        if (alignment & flag) {
            qtAlignment |= Qt::Alignment(int(flag));
            break;
        }
    }
    if (alignment & VxAlignJustify)
        qtAlignment |= Qt::AlignJustify;
    option.setAlignment(qtAlignment);
    if (options.tabStopDistance > 0)
        option.setTabStopDistance(qreal(options.tabStopDistance));
    return option;
}

int truncatedPixelSize(double size)
{
    if (!(size > 0))
        return 0;
    return int(std::min(size, double(std::numeric_limits<int>::max())));
}

// False for a span that sets nothing (a font size that truncates to no pixels).
bool charFormatOf(const Span& span, int basePixelSize, QTextCharFormat& format)
{
    switch (span.type()) {
    case Span::FontSizeRatio: {
        const float ratio = static_cast<const CVxTextLayout::FontSizeRatioSpan&>(span).value();
        const int pixels = truncatedPixelSize(double(float(basePixelSize) * ratio));
        if (pixels <= 0)
            return false;
        QFont font;
        font.setPixelSize(pixels);
        format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
        return true;
    }
    case Span::Family:
        format.setProperty(QTextFormat::FontFamily,
            VxResolveFontFamily(static_cast<const CVxTextLayout::FamilySpan&>(span).value().toQString()));
        return true;
    case Span::Weight:
        format.setProperty(QTextFormat::FontWeight, int(static_cast<const CVxTextLayout::WeightSpan&>(span).value()));
        return true;
    case Span::Italic:
        format.setProperty(QTextFormat::FontItalic, static_cast<const CVxTextLayout::ItalicSpan&>(span).value());
        return true;
    case Span::Underline:
        format.setUnderlineStyle(static_cast<const CVxTextLayout::UnderlineSpan&>(span).value()
                ? QTextCharFormat::SingleUnderline
                : QTextCharFormat::NoUnderline);
        return true;
    default:
        return false;
    }
}

} // namespace

CVxQtTextLayout::CVxQtTextLayout(const CVxString& text, CVxFont* font, const SVxTextLayoutOptions& options,
    float boxWidth, float boxHeight, std::uint32_t layoutFlags, CVxTextLayoutSpanList* spanList)
    : CVxTextLayout(text, font, options, boxWidth, boxHeight, layoutFlags, spanList)
{
    s_madeCount.fetch_add(1, std::memory_order_relaxed);
    buildDocument();
}

std::uint64_t CVxQtTextLayout::madeCount()
{
    return s_madeCount.load(std::memory_order_relaxed);
}

CVxQtTextLayout::~CVxQtTextLayout() = default;

void CVxQtTextLayout::buildDocument()
{
    if (text().isEmpty())
        return;
    QFont defaultFont = font()->qtFont();
    if (options().flags.underline)
        defaultFont.setUnderline(true);
    m_document = std::make_unique<QTextDocument>();
    m_document->setDefaultFont(defaultFont);
    m_document->setDefaultTextOption(textOptionOf(options()));
    m_document->setDocumentMargin(0);
    m_document->setPlainText(text().toQString());

    const int textLength = text().size();
    const int basePixelSize = defaultFont.pixelSize();
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const int blockStart = block.position();
        const int blockEnd = std::min(textLength, blockStart + block.length());
        // The glyphs are read from each line after the layout: kept, they need no second shaping.
        block.layout()->setCacheEnabled(true);
        if (!(options().lineSpacing == 0)) {
            QTextBlockFormat blockFormat = block.blockFormat();
            blockFormat.setLineHeight(qreal(options().lineSpacing), QTextBlockFormat::LineDistanceHeight);
            QTextCursor(block).setBlockFormat(blockFormat);
        }
        if (!spanList())
            continue;
        QVector<QTextLayout::FormatRange> ranges;
        for (const auto& span : spanList()->spans()) {
            if (span->type() > Span::Underline || span->start() >= blockEnd || span->end() <= blockStart)
                continue;
            QTextLayout::FormatRange range;
            if (!charFormatOf(*span, basePixelSize, range.format))
                continue;
            const int start = std::max(span->start(), blockStart);
            range.start = start - blockStart;
            range.length = std::min(span->end(), blockEnd) - start;
            ranges.push_back(range);
        }
        if (ranges.isEmpty())
            continue;
        block.layout()->setFormats(ranges);
        m_document->markContentsDirty(blockStart, block.length());
    }

    const bool wraps = options().flags.wrapMode != VxNoWrap && options().flags.wrapMode != VxWrapManual;
    if (!isVertical() && wraps) {
        m_document->setTextWidth(qreal(boxWidth()));
        return;
    }
    if (!isVertical()) {
        m_document->setTextWidth(m_document->idealWidth());
        return;
    }
    m_laidOut = true;
    layOutVertically();
    m_document.reset();
}

void CVxQtTextLayout::ensureLayout()
{
    if (m_laidOut)
        return;
    m_laidOut = true;
    if (!m_document)
        return;
    layOutHorizontally();
    m_document.reset();
}

CVxRectF CVxQtTextLayout::boundingRect()
{
    ensureLayout();
    CVxRectF rect { float(m_bounds.x()), float(m_bounds.y()), float(m_bounds.width()), float(m_bounds.height()) };
    anchorEmptyRect(rect);
    return rect;
}

std::int32_t CVxQtTextLayout::lineCount()
{
    ensureLayout();
    return std::int32_t(m_lines.size());
}

CVxRectF CVxQtTextLayout::lineRect(std::int32_t line)
{
    ensureLayout();
    if (line < 0 || line >= std::int32_t(m_lineRects.size())) {
        CVxMessageLogger().error("lineNum is invalid");
        return {};
    }
    const QRectF& r = m_lineRects[std::size_t(line)];
    return { float(r.x()), float(r.y()), float(r.width()), float(r.height()) };
}

std::int32_t CVxQtTextLayout::glyphCount(std::int32_t line)
{
    ensureLayout();
    if (line < 0 || line >= std::int32_t(m_lines.size()))
        return 0;
    return std::int32_t(m_lines[std::size_t(line)].size());
}

bool CVxQtTextLayout::glyphInfo(std::int32_t line, std::int32_t glyph, SVxTextGlyphInfo* out)
{
    ensureLayout();
    const SVxQtTextGlyph* record = glyphRecordAt(m_lines, line, glyph);
    if (!record || !out)
        return false;
    out->originX = float(record->originX);
    out->originY = float(record->originY);
    out->rect = { float(record->rect.x()), float(record->rect.y()), float(record->rect.width()),
        float(record->rect.height()) };
    out->isColorGlyph = record->isColorGlyph;
    out->isBlank = record->isBlank;
    out->isDecoration = record->isDecoration;
    out->segmentOrdinal = record->segmentOrdinal;
    std::copy(std::begin(record->spanIndex), std::end(record->spanIndex), std::begin(out->spanIndex));
    if (record->rawFont.isValid()) {
        out->pixelSize = float(record->rawFont.pixelSize());
        out->ascent = float(record->rawFont.ascent());
        out->descent = float(record->rawFont.descent());
    } else {
        out->pixelSize = font()->pixelSize();
        out->ascent = font()->ascent();
        out->descent = font()->descent();
    }
    return true;
}

bool CVxQtTextLayout::hasGlyphOutlines()
{
    ensureLayout();
    return true;
}

SVxQtTextGlyph* CVxQtTextLayout::glyphRecordAt(const Lines& lines, std::int32_t line, std::int32_t index)
{
    if (line < 0 || index < 0 || line >= std::int32_t(lines.size()))
        return nullptr;
    const auto& records = lines[std::size_t(line)];
    if (index >= std::int32_t(records.size()))
        return nullptr;
    return records[std::size_t(index)].get();
}

std::vector<SVxTextRangePiece> CVxQtTextLayout::piecesOf(std::int32_t from, std::int32_t to)
{
    CVxTextLayoutSpanList* spans = spanList();
    if (!spans)
        return { { nullptr, from, to } };
    spans->ensureRenderSegments();
    std::vector<SVxTextRangePiece> pieces;
    std::int32_t current = from;
    const SVxTextSpanSegment* segment = spans->findRenderSegment(from);
    if (segment) {
        const auto& segments = spans->renderSegments();
        for (auto it = segments.find(segment->start); it != segments.end(); ++it) {
            const SVxTextSpanSegment& s = it->second;
            const SVxTextRangePiece piece { &s, std::max(current, s.start), std::min(to, s.end) };
            pieces.push_back(piece);
            current = piece.end;
            if (current >= to)
                return pieces;
        }
    }
    pieces.push_back({ nullptr, current, to });
    return pieces;
}
