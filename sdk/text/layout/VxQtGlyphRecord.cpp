#include "VxQtGlyphRecord_p.h"

#include <QVector>

bool VxIsColorGlyphRun(const QGlyphRun& run)
{
    const QString family = run.rawFont().familyName();
    const int comma = family.indexOf(QLatin1Char(','));
    return family.leftRef(comma).contains(QLatin1String("Emoji"), Qt::CaseInsensitive);
}

std::unique_ptr<SVxQtTextGlyph> VxMakeGlyphRecord(
    const QGlyphRun& run, bool colorRun, quint32 glyph, const SVxTextSpanSegment* segment)
{
    auto record = std::make_unique<SVxQtTextGlyph>();
    record->rawFont = run.rawFont();
    record->glyphId = glyph;
    record->isColorGlyph = colorRun;
    record->underline = run.underline();
    record->segment = segment;
    if (colorRun) {
        record->rect = record->rawFont.boundingRect(glyph).adjusted(-1, -1, 1, 1);
        record->glyphRun = std::make_unique<QGlyphRun>(run);
        record->glyphRun->setGlyphIndexes({ glyph });
        record->glyphRun->setPositions({ QPointF() });
        // The layout draws its own underline bars.
        record->glyphRun->setUnderline(false);
        return record;
    }
    record->path = record->rawFont.pathForGlyph(glyph);
    record->path.setFillRule(Qt::WindingFill);
    record->rect = record->path.boundingRect();
    record->isBlank = record->path.isEmpty();
    return record;
}

void VxPlaceGlyphRecord(SVxQtTextGlyph& record, const QPointF& origin)
{
    record.originX = 0;
    record.originY = 0;
    VxMoveGlyphRecord(record, origin.x(), origin.y());
}

void VxMoveGlyphRecord(SVxQtTextGlyph& record, double dx, double dy)
{
    record.originX += dx;
    record.originY += dy;
    record.rect.translate(dx, dy);
    if (!record.path.isEmpty())
        record.path.translate(dx, dy);
    if (record.glyphRun)
        record.glyphRun->setPositions({ QPointF(record.originX, record.originY) });
}
