#include "VxRawFontAdvance.h"

#include <QChar>
#include <QVector>

float VxRawFontAdvance(const QRawFont& font, unsigned code)
{
    const QChar unit(ushort(code & 0xffffu));
    const QVector<quint32> glyphs = font.glyphIndexesForString(QString(unit));
    if (glyphs.size() != 1 || glyphs[0] == 0)
        return 0;
    const QVector<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    return advances.isEmpty() ? 0.0f : float(advances[0].x());
}
