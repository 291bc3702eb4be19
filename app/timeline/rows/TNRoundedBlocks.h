#pragma once

class QColor;
class QPainter;
class QRect;

// Fills the rectangle with the colour, its corners rounded by 5 pixels and not antialiased: the
// pixels of QPainter::drawRoundedRect, without pen. Each colour and size is rasterised once and
// copied after, since filling the rounded outline costs many times more than copying its pixels;
// a see-through colour and a block longer than any row are drawn straight. Leaves the painter
// without pen and with the colour as its brush.
void drawRoundedBlock(QPainter* painter, const QRect& block, const QColor& colour);
