// Horizontal text: Qt breaks the lines; the records take Qt's glyph positions, and the lines are
// then moved for the vertical alignment and for the alignment of the lines against each other.
#include "CVxQtTextLayout.h"

#include "VxQtGlyphRecord_p.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Qt adds letter spacing after each glyph; half of it before centres the glyphs in their cells.
double letterSpacingShift(CVxFont& font)
{
    const bool widens = font.letterSpacingAbsolute() ? font.letterSpacing() > 0 : font.letterSpacing() > 100;
    return widens ? std::floor(font.qtFont().letterSpacing() * 0.5) : 0.0;
}

// How far a line of width w moves against the widest line W, for the lines' own alignment.
double innerShift(std::uint32_t innerAlignment, std::uint32_t alignment, double w, double W)
{
    struct SRule {
        std::uint32_t flag;
        double shift;
    };
    const SRule left[] = { { VxAlignHCenter, (w - W) * 0.5 }, { VxAlignRight, w - W } };
    const SRule centre[] = { { VxAlignLeft, (W - w) * 0.5 }, { VxAlignRight, (w - W) * 0.5 } };
    const SRule other[] = { { VxAlignLeft, W - w }, { VxAlignHCenter, (W - w) * 0.5 } };
    const SRule* rules = innerAlignment == 1 ? left : innerAlignment == 4 ? centre : other;
    for (int i = 0; i < 2; ++i) {
        if (alignment & rules[i].flag)
            return rules[i].shift;
    }
    return 0;
}

} // namespace

void CVxQtTextLayout::layOutHorizontally()
{
    m_document->size(); // lays the whole document out
    const double shift = letterSpacingShift(*font());
    double maxWidth = 0;
    double textBottom = 0;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF position = layout->position();
        const int blockStart = block.position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int lineStart = blockStart + line.textStart();
            std::vector<std::unique_ptr<SVxQtTextGlyph>> records;
            for (const SVxTextRangePiece& piece : piecesOf(lineStart, lineStart + line.textLength())) {
                for (const QGlyphRun& run : line.glyphRuns(piece.start - blockStart, piece.end - piece.start)) {
                    const bool colorRun = VxIsColorGlyphRun(run);
                    const QVector<quint32> glyphs = run.glyphIndexes();
                    const QVector<QPointF> positions = run.positions();
                    for (int g = 0; g < glyphs.size(); ++g) {
                        auto record = VxMakeGlyphRecord(run, colorRun, glyphs[g], piece.segment);
                        VxPlaceGlyphRecord(*record, positions[g] + position + QPointF(shift, 0));
                        records.push_back(std::move(record));
                    }
                }
            }
            m_lines.push_back(std::move(records));
            QRectF rect = line.naturalTextRect().translated(position);
            maxWidth = std::max(maxWidth, rect.width());
            if (rect.width() <= 0 || rect.height() <= 0)
                rect.setWidth(1);
            m_lineRects.push_back(rect);
        }
        if (layout->lineCount() > 0)
            textBottom = m_lineRects.back().bottom();
    }
    alignHorizontalLines(textBottom, maxWidth);
    for (const QRectF& rect : m_lineRects)
        m_bounds = m_bounds.united(rect);
    assignSpanIndices();
    if (addUnderlineBars())
        m_bounds.adjust(0, -underlineThickness(), 0, underlineThickness());
}

void CVxQtTextLayout::alignHorizontalLines(double textBottom, double maxWidth)
{
    const std::uint32_t alignment = options().flags.alignment;
    const std::uint32_t innerAlignment = options().flags.innerAlignment;
    const double box = double(boxHeight());
    double dy = 0;
    if (alignment & VxAlignVCenter)
        dy = (box - textBottom) * 0.5;
    else if (alignment & VxAlignBottom)
        dy = box - textBottom;
    const bool realign = innerAlignment != 0 && innerAlignment != (alignment & 7u);
    if (dy == 0 && !realign)
        return;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        QRectF& rect = m_lineRects[i];
        const double dx = realign ? innerShift(innerAlignment, alignment, rect.width(), maxWidth) : 0.0;
        rect.translate(dx, dy);
        for (const auto& record : m_lines[i])
            VxMoveGlyphRecord(*record, dx, dy);
    }
}
