/*
 * Turns the scroll, tick spacing and ruler step of the shared editor state into a list of ticks in
 * widget coordinates, then paints from that list. Painting does not rebuild the list, so a new
 * scroll or zoom shows only after a refresh, while a resize rebuilds it by itself. Mouse presses
 * and drags leave as signals with a screen position; nothing here moves the needle.
 */
#include "CTNTimeLineRuler.h"

#include "CTNTimelineWidgetManager.h"
#include "TNTimeTexts.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// The label of the major tick k ticks from time 0 at u frames per tick, and the subdivisions
// between two major ticks; an unknown step keeps both.
void labelTick(int u, double k, QString* label, int* subdivisions)
{
    // Counts 30 frames to the second: at 10 frames per tick, tick 4 reads 40f, while tick 6 falls
    // on a whole second and is written as the time of second 2.
    const auto frames = [&](int step) {
        const int f = int(std::round(k)) * step;
        *label = f % 30 == 0 ? formatSecondsHHMMSS(f / 30) : QStringLiteral("%1f").arg(f);
    };
    const auto seconds = [&](int value) { *label = formatSecondsHHMMSS(value); };
    *subdivisions = 10;
    switch (u) {
    case 2: frames(2); *subdivisions = 2; return;
    case 5: frames(5); *subdivisions = 5; return;
    case 10: frames(10); return;
    case 15: frames(15); return;
    case 30: seconds(int(k)); return;
    case 60: seconds(int(k * 2)); return;
    case 150: seconds(int(k * 5)); return;
    case 300: seconds(int(k * 10)); return;
    case 600: seconds(int(k * 20)); return;
    case 900: seconds(int(k * 30)); return;
    case 1800: seconds(int(k) * 60); return;
    case 3600: seconds(int(k * 2) * 60); return;
    case 9000: seconds(int(k * 5) * 60); return;
    case 18000: seconds(int(k * 10) * 60); return;
    case 36000: seconds(int(k * 20) * 60); return;
    case 54000: seconds(int(k * 30) * 60); return;
    case 108000: seconds(int(k) * 3600); return;
    case 216000: seconds(int(k * 2) * 3600); return;
    default: *subdivisions = -1; return;
    }
}

} // namespace

CTNTimeLineRuler::CTNTimeLineRuler(QWidget* parent)
    : QFrame(parent)
{
}

void CTNTimeLineRuler::setDuration(std::int64_t)
{
    refresh();
}

void CTNTimeLineRuler::refresh()
{
    rebuildTicks();
    update();
}

void CTNTimeLineRuler::rebuildTicks()
{
    m_ticks.clear();
    const CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    const int scroll = state->m_scrollValue;
    const int spacing = state->getRulerTickSpacing();
    // The spacing divides below, so zero must stop here; the list is already cleared and the ruler
    // stays without ticks.
    if (spacing <= 0)
        return;
    // Dividing as double keeps rounding from adding up: a spacing of 105 in 10 parts puts ticks at
    // 10, 21, 31 and so on after the major one.
    const auto addMinor = [this, spacing](int from, int subdivisions) {
        for (int j = 1; j < subdivisions; ++j) {
            const int x = int(from + j * double(spacing) / subdivisions);
            if (x >= 0 && x <= width())
                m_ticks.append(STick { x, QStringLiteral("00:00"), false });
        }
    };
    int subdivisions = 10;
    // Here i is a timeline pixel with time 0 at i = 0, which lands on column 100 - scroll. With
    // scroll 250 and spacing 100 the first major tick is i = 200, at column 50, with k = 2.
    for (int i = scroll - 100; i <= scroll + CTNTimelineWidgetManager::getDesktopWidth(); ++i) {
        if (i % spacing != 0)
            continue;
        const int column = i - (scroll - 100);
        STick tick;
        tick.x = column;
        tick.major = true;
        int next = subdivisions;
        labelTick(state->getRulerStep(), double(i) / spacing, &tick.label, &next);
        if (next > 0)
            subdivisions = next;
        if (column >= 0 && column <= width())
            m_ticks.append(tick);
        addMinor(column, subdivisions);
    }
    // The loop adds minor ticks only to the right of a major one, so the stretch left of the first
    // is filled from one spacing earlier: from -50 in the example above, where those below 0 are
    // dropped.
    if (!m_ticks.isEmpty())
        addMinor(m_ticks.first().x - spacing, subdivisions);
}

void CTNTimeLineRuler::followMouse(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        emit changeNeedlePos(mapToGlobal(event->pos()).x());
}

void CTNTimeLineRuler::mousePressEvent(QMouseEvent* event)
{
    followMouse(event);
}

void CTNTimeLineRuler::mouseMoveEvent(QMouseEvent* event)
{
    followMouse(event);
}

void CTNTimeLineRuler::mouseReleaseEvent(QMouseEvent* event)
{
    emit needleMoveStop();
    QFrame::mouseReleaseEvent(event);
}

void CTNTimeLineRuler::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The list holds no tick beyond the old width, so a wider ruler would stay bare on the right
    // without this.
    rebuildTicks();
}

void CTNTimeLineRuler::paintEvent(QPaintEvent* event)
{
    const CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    {
        // The inner block ends this painter before the base class paints, as a widget takes one
        // active painter at a time.
        QPainter painter(this);
        QFont font = painter.font();
        font.setPointSizeF(9 / state->getDisplayScale());
        painter.setFont(font);
        painter.fillRect(rect(), QColor(QStringLiteral("#1B1B1C")));
        const QPen major(QColor(QStringLiteral("#6D6D6D")), 0.5);
        const QPen minor(QColor(QStringLiteral("#474747")), 0.5);
        // Nothing before time 0 is drawn.
        const int firstMargin = state->getOrigin();
        for (const STick& tick : qAsConst(m_ticks)) {
            if (tick.x < firstMargin)
                continue;
            if (tick.major) {
                painter.setPen(major);
                painter.drawLine(tick.x, 4, tick.x, 14);
                painter.drawText(QPointF(tick.x + 1, height() * 0.5 + 12), tick.label);
            } else {
                painter.setPen(minor);
                painter.drawLine(tick.x, 4, tick.x, 10);
            }
        }
    }
    QFrame::paintEvent(event);
}
