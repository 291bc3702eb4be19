#pragma once

#include <QList>

class QWidget;

// The widgets that Qt would compose over the live widget: those of its window stacked above it, or
// above one of its ancestors, that overlap it and are shown, in the order they are drawn. A native
// surface covers them, so it draws their picture itself.
QList<QWidget*> VxWidgetsOverLiveWidget(QWidget* liveWidget);
