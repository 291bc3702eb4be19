#pragma once

#include "SVxColor.h"

#include <QColor>
#include <QString>

// Colours between Qt and the SDK's four floats (0 to 1). Any thread.

QColor colorFromRgbaF(float red, float green, float blue, float alpha);
// The names and "#" forms that QColor reads; an invalid colour otherwise.
QColor colorFromName(const QString& name);
SVxColor rgbaFFromColor(const QColor& color);
