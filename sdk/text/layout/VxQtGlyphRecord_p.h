#pragma once

#include "SVxQtTextGlyph.h"

#include <QGlyphRun>

#include <memory>

struct SVxTextSpanSegment;

// A run is drawn from its glyphs rather than from outlines when its font is a colour emoji font:
// the family name, before any comma, holds the word "Emoji" in any case.
bool VxIsColorGlyphRun(const QGlyphRun& run);
// The record of one glyph of a run, its rectangle and outline still in glyph coordinates.
std::unique_ptr<SVxQtTextGlyph> VxMakeGlyphRecord(
    const QGlyphRun& run, bool colorRun, quint32 glyph, const SVxTextSpanSegment* segment);
// Sets the origin of a record made by VxMakeGlyphRecord and moves its geometry there.
void VxPlaceGlyphRecord(SVxQtTextGlyph& record, const QPointF& origin);
// Moves a placed record (or an underline bar) by an offset.
void VxMoveGlyphRecord(SVxQtTextGlyph& record, double dx, double dy);
