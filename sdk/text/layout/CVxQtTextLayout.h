#pragma once

#include "CVxTextLayout.h"
#include "SVxQtTextGlyph.h"

#include <QRectF>

#include <memory>
#include <vector>

class QTextDocument;
class QTextLine;
struct SVxTextSpanSegment;

// A piece of a text range inside one render segment (null outside every segment).
struct SVxTextRangePiece {
    const SVxTextSpanSegment* segment = nullptr;
    std::int32_t start = 0;
    std::int32_t end = 0;
};

// The layout that Qt's text engine shapes: horizontal text is broken into lines by Qt on the first
// query, vertical text is stacked into columns right to left at construction. Every item carries its
// outline or glyph run ready in layout coordinates; underlines are bars of the layout's own, appended
// to each line. Qt's text objects are made and dropped on the thread that lays out; afterwards the
// records are only read (the mask generator's workers read them through glyphRecordAt).
class CVxQtTextLayout : public CVxTextLayout {
public:
    using Lines = std::vector<std::vector<std::unique_ptr<SVxQtTextGlyph>>>;

    // The font must not be null (the factories see to it).
    CVxQtTextLayout(const CVxString& text, CVxFont* font, const SVxTextLayoutOptions& options, float boxWidth,
        float boxHeight, std::uint32_t layoutFlags, CVxTextLayoutSpanList* spanList);

    CVxRectF boundingRect() override;
    std::int32_t lineCount() override;
    // Logs "lineNum is invalid" for a line out of range.
    CVxRectF lineRect(std::int32_t line) override;
    std::int32_t glyphCount(std::int32_t line) override;
    bool glyphInfo(std::int32_t line, std::int32_t glyph, SVxTextGlyphInfo* out) override;
    bool hasGlyphOutlines() override;

    // Lays the text out when it is not yet; every other member does so itself.
    void ensureLayout();
    const Lines& lines() const { return m_lines; }
    // Null when either number is out of range.
    static SVxQtTextGlyph* glyphRecordAt(const Lines& lines, std::int32_t line, std::int32_t index);
    // How many layouts the process has made: what a fit costs is read from it.
    static std::uint64_t madeCount();
    // The range [from, to) cut at the render segments of the span list.
    std::vector<SVxTextRangePiece> piecesOf(std::int32_t from, std::int32_t to);

private:
    ~CVxQtTextLayout() override;

    void buildDocument();
    void layOutHorizontally();
    void layOutVertically();
    void alignHorizontalLines(double textBottom, double maxWidth);
    void assignSpanIndices();
    // True when any bar was added.
    bool addUnderlineBars();

    std::unique_ptr<QTextDocument> m_document;
    Lines m_lines;
    std::vector<QRectF> m_lineRects;
    QRectF m_bounds;
    bool m_laidOut = false;
};
