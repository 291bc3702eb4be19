#pragma once

#include <QRawFont>

// The horizontal advance of one UTF-16 code unit in a raw font; 0 when the font has no glyph for it.
float VxRawFontAdvance(const QRawFont& font, unsigned code);
