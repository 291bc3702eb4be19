#pragma once

#include <QPointF>
#include <QString>
#include <QVector>

// The text form of a clip's speed curve: for each key point three groups "(x,y)" written with two
// decimals, the key point and its left and right control points, which have its speed and lie a
// third of the way to the neighbouring key point (the first and last key points use the one
// neighbour they have on both sides). x is a position along the clip, y the speed; the empty text
// is constant speed.

// An empty list gives the empty text.
QString formatCurveSpeedString(const QVector<QPointF>& keyPoints);
// The key points, control points passed over, with x moved and scaled so that the first key point
// is at 0 and the last at 1. Empty, which readers take for the flat curve, for a text without two
// key points, with equal ends or with a number that is not finite.
QVector<QPointF> parseCurveSpeedString(const QString& text);
