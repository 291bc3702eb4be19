// Which widgets a native surface covers and so draws itself: those stacked above the live widget
// or an ancestor of it that overlap it and are shown.
#include "VxWidgetsOverLiveWidget.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

TEST(VxWidgetsOverLiveWidgetTest, OnlyShownWidgetsStackedAboveThatOverlapItAreOverIt)
{
    QWidget window;
    window.resize(400, 300);
    auto* column = new QWidget(&window);
    column->setGeometry(0, 0, 400, 300);
    auto* under = new QWidget(column);
    under->setGeometry(0, 0, 400, 300);
    auto* live = new QWidget(column);
    live->setGeometry(50, 50, 300, 200);
    auto* bar = new QWidget(column);
    bar->setGeometry(100, 220, 200, 40);
    auto* beside = new QWidget(column);
    beside->setGeometry(360, 0, 40, 40);
    auto* hidden = new QWidget(column);
    hidden->setGeometry(60, 60, 40, 40);
    hidden->hide();
    auto* ownWindow = new QWidget(column, Qt::Window);
    ownWindow->setGeometry(60, 60, 40, 40);
    auto* overColumn = new QWidget(&window);
    overColumn->setGeometry(0, 0, 60, 60);
    auto* child = new QWidget(live);
    child->setGeometry(0, 0, 10, 10);
    window.show();

    // The bar, then what lies over the whole column; not what lies under, beside, hidden, in a
    // window of its own, or the live widget's own children.
    EXPECT_EQ(VxWidgetsOverLiveWidget(live), (QList<QWidget*> { bar, overColumn }));
    bar->lower();
    EXPECT_EQ(VxWidgetsOverLiveWidget(live), (QList<QWidget*> { overColumn }));
}

} // namespace
