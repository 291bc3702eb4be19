#pragma once

#include "CTNFilter.h"

#include <QString>
#include <QStringView>

#include <array>

// The text forms of effect values that the "fxParams" element uses beside the document's common
// ones: the type names, colours, positions and keyframe strings.

// "mask", "int", "float", "bool", "menu", "string", "color", "position2D", "position3D"; empty for
// any other type.
QString fxTypeName(int type);
// VxParamTypeNone for a name fxTypeName does not give.
int fxTypeOf(QStringView name);

// "#aarrggbb", each channel of 0..1 scaled to 0..255 and cut toward zero.
void appendColour(QString& out, const float rgba[4]);
// Every form Qt's colour names take ("#rrggbb" has alpha 255, "red"); zeros for any other text.
CTNFilter::Rgba parseColour(QStringView text);

// The members of a 2D (two) or 3D (three) position, joined by commas.
void appendPosition(QString& out, const float* members, int count);
// How many members a position type has; 0 for other types.
int positionSize(int type);

// A keyframe's text in a list keeps its own separators: "%", "," and "-" are percent-encoded.
void appendEscapedKeyframeText(QString& out, const QString& text);
QString unescapedKeyframeText(QStringView text);
