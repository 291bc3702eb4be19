/*
 * Climbs from the live widget to its window and at each level gathers the later siblings, which Qt
 * stacks above the earlier ones.
 */
#include "VxWidgetsOverLiveWidget.h"

#include <QRect>
#include <QWidget>

QList<QWidget*> VxWidgetsOverLiveWidget(QWidget* liveWidget)
{
    QList<QWidget*> over;
    for (QWidget* below = liveWidget; below && !below->isWindow(); below = below->parentWidget()) {
        QWidget* parent = below->parentWidget();
        // The live widget's rectangle in this parent's coordinates, the ones in which the
        // siblings' geometry() is given.
        const QRect live(liveWidget->mapTo(parent, QPoint(0, 0)), liveWidget->size());
        const QObjectList& siblings = parent->children();
        QList<QWidget*> level;
        for (int index = siblings.indexOf(below) + 1; index < siblings.size(); ++index) {
            auto* sibling = qobject_cast<QWidget*>(siblings[index]);
            if (sibling && !sibling->isWindow() && sibling->isVisible() && sibling->geometry().intersects(live))
                level.append(sibling);
        }
        // Those above an outer ancestor are drawn after those above an inner one.
        over.append(level);
    }
    return over;
}
