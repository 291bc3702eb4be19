#pragma once

// Test-only: what the tests of items in the frames of every ratio measure. An item's corners on the
// canvas from its stored geometry, as the monitor frames it (centred, y up), their box in the
// frame's pixels, and rendered frames compared as their drawn pixels.

#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QSize>

#include <gtest/gtest.h>

#include <vector>

class QObject;

// The 16:9 frame fitted into the frame: its scale.
double wideFit(QSize frame);

// The item's corners on the canvas; empty when it has no placement.
QPolygonF placementOf(int kind, QObject* item);
// The canvas box in the frame's pixels, y down.
QRectF inFrame(const QPolygonF& canvas, QSize frame);
bool wholeIn(const QPolygonF& canvas, QSize frame);
// Each corner within 1.5 pixels of the expected one.
::testing::AssertionResult placedAt(const QPolygonF& shown, const QPolygonF& expected);

// Lit: brighter than mid-grey in some channel.
bool drawn(QRgb pixel);
// The picture fitted into a frame of the size at its centre, on black.
QImage fittedInto(const QImage& picture, QSize size);
// How many drawn pixels of one picture have no drawn pixel of the other within two pixels, both ways.
int drawnApart(const QImage& a, const QImage& b);
int drawnPixels(const QImage& image);
// The pictures of one size in a row, each framed in grey.
QImage sideBySide(const std::vector<QImage>& pictures);
