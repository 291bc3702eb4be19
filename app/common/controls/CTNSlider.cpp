/*
 * Turns pointer positions into values and paints every part of the slider itself. A left press or
 * drag runs the base handler first, then jumpToPointer sets the value. With snapping on, each
 * change comes back through valueChanged to onValueChanged, which sets the value again until it is
 * a rounded one. Painting takes its positions along the slider from the style and layers groove,
 * ticks, fill and handle in that order, so later parts cover earlier ones.
 */
#include "CTNSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

CTNSlider::CTNSlider(QWidget* parent, bool snapToStep)
    : QSlider(parent)
    , m_snapToStep(snapToStep)
{
    connect(this, &QSlider::valueChanged, this, &CTNSlider::onValueChanged);
}

// Only the colour stops of the gradient matter: paintEvent replaces its start and end with the
// corners of the groove.
void CTNSlider::setGradient(const QLinearGradient& gradient)
{
    m_gradient = gradient;
    m_gradientEnabled = true;
    update();
}

void CTNSlider::onValueChanged(int value)
{
    if (!m_snapToStep)
        return;
    // The page step is the rounding unit. Zero or less means no rounding, which also keeps the
    // division below valid.
    const int step = pageStep();
    if (step <= 0)
        return;
    const int whole = value / step;
    const int rest = value % step;
    // With a step of 5, 7 leaves a rest of 2 and goes to 5, while 8 leaves 3 and goes to 10; an
    // exact half goes down. setValue emits valueChanged again and so re-enters this slot, which
    // ends because a multiple rounds to itself and setting an unchanged value emits nothing.
    setValue(rest <= step * 0.5 ? whole * step : (whole + 1) * step);
}

void CTNSlider::jumpToPointer(const QPoint& position)
{
    // The 64-bit span keeps the range and its product with a pixel position from overflowing int.
    // A vertical slider counts from the bottom: span 200, height 100 and y 25 give 150. With a
    // tick interval of 1 the nearest value wins: span 10, width 100 and x 26 give 3, where the
    // plain division gives 2.
    const qint64 span = qint64(maximum()) - minimum();
    qint64 value = 0;
    if (orientation() == Qt::Vertical)
        value = height() > 0 ? span * (height() - position.y()) / height() : 0;
    else if (tickInterval() == 1)
        value = width() > 0 ? qint64(std::floor(double(span) * position.x() / width() + 0.5)) : 0;
    else
        value = width() > 0 ? span * position.x() / width() : 0;
    // A drag may leave the widget and compute a value outside the range; setValue clamps it.
    setValue(int(value + minimum()));
}

void CTNSlider::mousePressEvent(QMouseEvent* event)
{
    // The base goes first because it may move the value in its own way; the jump afterwards has
    // the last word.
    QSlider::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        jumpToPointer(event->pos());
        event->accept();
    }
}

void CTNSlider::mouseMoveEvent(QMouseEvent* event)
{
    QSlider::mouseMoveEvent(event);
    // Equality, not a bit test: with a second button held as well, the drag does not jump.
    if (event->buttons() == Qt::LeftButton) {
        jumpToPointer(event->pos());
        event->accept();
    }
}

void CTNSlider::wheelEvent(QWheelEvent* event)
{
    // Kept: the enclosing panel must not scroll under a slider either.
    event->accept();
}

void CTNSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The style places the handle and the groove along the slider; across it both take the whole
    // height, whatever height the style gives them.
    const auto acrossWhole = [this](const QRect& along) { return QRect(along.left(), 0, along.width(), height()); };
    const QRect handle = acrossWhole(style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this)).adjusted(0, 5, -3, -5);
    const double halfHandle = handle.width() * 0.5;
    // The inset leaves a thin line in the middle: at height 20 it is 8, so the groove loses 8
    // pixels above and 10 below and is 2 high.
    const double inset = (height() - 4) * 0.5;
    const QRect groove = acrossWhole(style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this))
                             .adjusted(int(halfHandle), int(inset), -int(halfHandle + 2), -int(inset + 2));

    if (!m_gradientEnabled) {
        painter.fillRect(groove, m_grooveColor);
    } else {
        // The gradient is the groove: the fill would hide it.
        m_fillColor = QColor(0, 0, 0, 1);
        painter.save();
        QPen pen(QColor(27, 27, 28, 1));
        pen.setCosmetic(true);
        painter.setPen(pen);
        // Works on a copy, so the stored gradient stays as given while the ends follow the current
        // size.
        QLinearGradient gradient = m_gradient;
        gradient.setStart(groove.topLeft());
        gradient.setFinalStop(groove.bottomRight());
        painter.setBrush(gradient);
        painter.drawRect(groove);
        painter.restore();
    }

    QStyleOptionSlider spanOption;
    spanOption.initFrom(this);
    spanOption.orientation = orientation();
    const int span = style()->pixelMetric(QStyle::PM_SliderSpaceAvailable, &spanOption, this);
    // An interval of zero would never advance the loop below.
    if (m_snapToStep && tickInterval() > 0) {
        const int top = int(height() * 0.25);
        const int bottom = int(height() * 0.75);
        // The scale runs to one past the maximum, so a range of 0 to 99 with an interval of 25
        // gets its last tick at 100, the far end.
        for (int value = minimum(); value <= maximum() + 1; value += tickInterval()) {
            const int position = QStyle::sliderPositionFromValue(minimum(), maximum() + 1, value, span);
            if (position <= span) {
                QPainterPath tick;
                tick.addRoundedRect(QRectF(int(position + halfHandle), top, 1.5, bottom - top), 1, 1);
                painter.fillPath(tick, Qt::white);
            }
        }
    }

    // Positions are those of the handle's left edge; half a handle moves the origin to its middle.
    // For -50 to 50 over a span of 100 and a half handle of 6, zero is at 56: value 30 fills from
    // 56 to 85, value -30 from 23 to 56.
    const int zero = int(QStyle::sliderPositionFromValue(minimum(), maximum(), 0, span) + halfHandle);
    const int current = QStyle::sliderPositionFromValue(minimum(), maximum(), value(), span);
    if (value() != 0) {
        const QRect fill = current >= zero ? QRect(QPoint(zero, groove.top()), QPoint(current + 5, groove.bottom()))
                                           : QRect(QPoint(current + 3, groove.top()), QPoint(zero, groove.bottom()));
        painter.fillRect(fill, isEnabled() ? m_fillColor : m_grooveColor);
    }

    const QPixmap picture(isEnabled() ? QStringLiteral(":/res/images/common/track_cursor.png")
                                      : QStringLiteral(":/res/images/timeline/sliderHand_disable.png"));
    painter.drawPixmap(handle, picture);
}
