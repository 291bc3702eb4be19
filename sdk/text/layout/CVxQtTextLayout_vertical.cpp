// Vertical text: the glyphs of each hard line are stacked top to bottom into columns that flow from
// the box's right edge to the left; a glyph that would pass the box's height starts a new column
// when the text wraps.
#include "CVxQtTextLayout.h"

#include "VxQtGlyphRecord_p.h"
#include "VxRawFontAdvance.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The parts of the em box above the baseline and below it that a column cell takes.
constexpr float kColumnAboveBaseline = 0.927734375f;
constexpr float kColumnBelowBaseline = 0.244140625f;

struct SColumn {
    double left;
    double right;
};

class CColumnStacker {
public:
    CColumnStacker(CVxFont& font, const SVxTextLayoutOptions& options, float boxWidth, float boxHeight)
        : m_font(font)
        , m_lineSpacing(options.lineSpacing)
        , m_cursorX(boxWidth)
    {
        const bool wraps = options.flags.wrapMode != VxNoWrap && options.flags.wrapMode != VxWrapManual;
        m_wraps = wraps;
        m_limit = wraps ? (boxHeight > 0 ? boxHeight : 0.0f) : 131072.0f;
    }

    void addRun(const QGlyphRun& run, const SVxTextSpanSegment* segment)
    {
        const float pixelSize = float(run.rawFont().pixelSize());
        float advance = float(pixelSize * kColumnBelowBaseline) + float(pixelSize * kColumnAboveBaseline);
        if (m_font.hasLetterSpacing())
            advance = m_font.letterSpacingAbsolute() ? advance + m_font.letterSpacing()
                                                     : advance * m_font.letterSpacing() / 100.0f;
        const bool colorRun = VxIsColorGlyphRun(run);
        for (const quint32 glyph : run.glyphIndexes()) {
            auto record = VxMakeGlyphRecord(run, colorRun, glyph, segment);
            float baseline = pixelSize * kColumnAboveBaseline + m_cursorY;
            if (m_wraps && !m_column.empty() && float(record->rect.bottom()) + baseline > m_limit) {
                finishColumn();
                baseline = pixelSize * kColumnAboveBaseline + m_cursorY;
            }
            m_columnHeight = float(record->rect.bottom()) + baseline;
            record->originY = baseline;
            m_column.push_back(std::move(record));
            m_cursorY += advance;
        }
    }

    void finishColumn()
    {
        const double width = columnWidth();
        const SColumn column { m_cursorX - width, double(m_cursorX) };
        for (const auto& record : m_column) {
            const double originX
                = (column.left + column.right) * 0.5 - (record->rect.left() + record->rect.right()) * 0.5;
            VxPlaceGlyphRecord(*record, QPointF(float(originX), record->originY));
        }
        lines.push_back(std::move(m_column));
        m_column.clear();
        columns.push_back(column);
        totalWidth += float(width) + (columns.size() > 1 ? m_lineSpacing : 0.0f);
        maxColumnHeight = std::max(maxColumnHeight, m_columnHeight);
        m_cursorX = float(column.left) - m_lineSpacing;
        m_columnHeight = 0;
        m_cursorY = 0;
    }

    CVxQtTextLayout::Lines lines;
    std::vector<SColumn> columns;
    float totalWidth = 0;
    float maxColumnHeight = 0;

private:
    double columnWidth()
    {
        if (m_column.empty())
            return 2.0 * double(m_font.advance('X'));
        double width = 0;
        for (const auto& record : m_column) {
            double reach = std::max(2.0 * double(xAdvanceOf(record->rawFont)), record->rect.width());
            if (std::fabs(reach) <= 0.00001)
                reach = record->rawFont.ascent() + record->rawFont.descent();
            width = std::max(width, reach);
        }
        return width;
    }

    // The records of a column nearly always share one font: its advance is looked up once.
    float xAdvanceOf(const QRawFont& font)
    {
        if (!(font == m_xAdvanceFont)) {
            m_xAdvanceFont = font;
            m_xAdvance = VxRawFontAdvance(font, 'X');
        }
        return m_xAdvance;
    }

    CVxFont& m_font;
    QRawFont m_xAdvanceFont;
    float m_xAdvance = 0;
    float m_lineSpacing;
    bool m_wraps = false;
    float m_limit = 0;
    float m_cursorX;
    float m_cursorY = 0;
    float m_columnHeight = 0;
    std::vector<std::unique_ptr<SVxQtTextGlyph>> m_column;
};

// Columns read only the glyphs of each hard line, so every block is broken where its text breaks,
// as the document would at its ideal width, without the page layout that places lines no column reads.
// Without that layout a block's formats fall back to the block layout's own font, so it is given the
// document's.
void layOutHardLines(const QTextDocument& document, const QTextBlock& block)
{
    QTextLayout& layout = *block.layout();
    layout.setFont(document.defaultFont());
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::ManualWrap);
    if (option.textDirection() == Qt::LayoutDirectionAuto)
        option.setTextDirection(block.textDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(std::numeric_limits<float>::max());
    layout.endLayout();
}

} // namespace

void CVxQtTextLayout::layOutVertically()
{
    CColumnStacker stacker(*font(), options(), boxWidth(), boxHeight());
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        layOutHardLines(*m_document, block);
        const QTextLayout* layout = block.layout();
        const int blockStart = block.position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int lineStart = blockStart + line.textStart();
            for (const SVxTextRangePiece& piece : piecesOf(lineStart, lineStart + line.textLength())) {
                for (const QGlyphRun& run : line.glyphRuns(piece.start - blockStart, piece.end - piece.start))
                    stacker.addRun(run, piece.segment);
            }
            stacker.finishColumn();
        }
    }

    const std::uint32_t alignment = options().flags.alignment;
    double dx = 0;
    if (alignment & VxAlignBottom)
        dx = stacker.totalWidth - boxWidth();
    else if (alignment & VxAlignVCenter)
        dx = (stacker.totalWidth - boxWidth()) * 0.5;
    const double spare = double(boxHeight()) - stacker.maxColumnHeight;
    double dy = 0;
    if (alignment & VxAlignRight)
        dy = spare;
    else if (alignment & VxAlignHCenter)
        dy = spare * 0.5;
    const std::uint32_t along = options().flags.innerAlignment != 0 ? options().flags.innerAlignment : alignment & 7u;

    m_lines = std::move(stacker.lines);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        auto& records = m_lines[i];
        const double end = records.empty() ? 0.0 : records.back()->rect.bottom();
        double offsetY = dy;
        if (along & VxAlignRight)
            offsetY = stacker.maxColumnHeight - end + dy;
        else if (along & VxAlignHCenter)
            offsetY = (stacker.maxColumnHeight - end) * 0.5 + dy;
        const SColumn& column = stacker.columns[i];
        QRectF rect;
        for (const auto& record : records) {
            VxMoveGlyphRecord(*record, dx, offsetY);
            rect = rect.united(QRectF(
                QPointF(column.left + dx, record->rect.top()), QPointF(column.right + dx, record->rect.bottom())));
        }
        if (records.empty())
            rect = QRectF(column.left + dx, offsetY, column.right - column.left, 1);
        m_lineRects.push_back(rect);
        m_bounds = m_bounds.united(rect);
    }
    assignSpanIndices();
    if (addUnderlineBars())
        m_bounds.adjust(-underlineThickness(), 0, underlineThickness(), 0);
}
