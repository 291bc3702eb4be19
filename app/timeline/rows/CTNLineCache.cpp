#include "CTNLineCache.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

void CTNLineCache::draw(QPainter* painter, const QPoint& origin, const QVector<QLine>& lines, const QColor& color)
{
    if (lines.isEmpty())
        return;
    if (lines == m_lines && color == m_color) {
        if (m_image.isNull())
            render();
        painter->drawImage(origin - m_offset, m_image);
        return;
    }
    // New lines are drawn straight, clipped by the painter: a zoom or trim changes them at every
    // frame, where rasterising all of them into an image first would only add the copy. They are
    // rasterised once they are drawn again.
    m_lines = lines;
    m_color = color;
    m_image = QImage();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(color, 1));
    painter->translate(origin);
    painter->drawLines(lines.constData(), lines.size());
    painter->restore();
}

void CTNLineCache::render()
{
    int left = m_lines.first().x1();
    int right = left;
    int top = m_lines.first().y1();
    int bottom = top;
    for (const QLine& line : qAsConst(m_lines)) {
        left = std::min({ left, line.x1(), line.x2() });
        right = std::max({ right, line.x1(), line.x2() });
        top = std::min({ top, line.y1(), line.y2() });
        bottom = std::max({ bottom, line.y1(), line.y2() });
    }
    // A pixel of room on every side for the pixels a line's ends reach.
    m_offset = QPoint(1 - left, 1 - top);
    m_image = QImage(right - left + 3, bottom - top + 3, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    QPainter painter(&m_image);
    painter.setPen(QPen(m_color, 1));
    painter.translate(m_offset);
    painter.drawLines(m_lines.constData(), m_lines.size());
}
