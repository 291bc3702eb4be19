#pragma once

#include <QColor>
#include <QImage>
#include <QLine>
#include <QPoint>
#include <QVector>

class QPainter;

// Lines of one opaque colour, one pixel wide and not antialiased, drawn straight when they are new
// and, from their second paint on, rasterised once into an image that is copied onto the painter
// while the lines stay the same: a clip's waveform is a line a pixel column, and rasterising them
// costs many times more than copying their pixels. The pixels are those the lines give when drawn
// straight onto the painter.
class CTNLineCache {
public:
    // Draws the lines, given from the origin, at the origin.
    void draw(QPainter* painter, const QPoint& origin, const QVector<QLine>& lines, const QColor& color);

private:
    void render();

    QVector<QLine> m_lines;
    QColor m_color;
    // The image and where the lines' origin lies in it.
    QImage m_image;
    QPoint m_offset;
};
