#pragma once

#include "SVxTextGlyphInfo.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QRectF>

#include <cstdint>
#include <memory>

struct SVxTextSpanSegment;

// One item of a Qt-made layout, with everything needed to draw it without shaping again: its
// outline in layout coordinates, or for a colour glyph a run of this one glyph at its origin. Owned
// by its layout; read-only once the layout is laid out.
struct SVxQtTextGlyph {
    QRawFont rawFont; // invalid for an underline bar
    QRectF rect; // bounding box in layout coordinates
    double originX = 0;
    double originY = 0;
    std::uint32_t glyphId = 0;
    bool isColorGlyph = false;
    bool isBlank = false; // empty outline
    bool underline = false; // the run it came from is underlined
    bool isDecoration = false; // an underline bar made by the layout
    std::unique_ptr<QGlyphRun> glyphRun; // colour glyphs only
    QPainterPath path; // winding fill; empty for colour glyphs
    const SVxTextSpanSegment* segment = nullptr; // not owned
    std::int32_t segmentOrdinal = 0;
    std::int32_t spanIndex[kVxGlyphSpanSlotCount] = { -1, -1, -1, -1, -1, -1, -1, -1 };
};
