/*
 * Holds the process-wide set of live window widgets as plain pointers, without owning them.
 */
#include "VxLiveWindowWidgetRegistry.h"

#include "IVxLiveWindowWidget.h"

#include <unordered_set>

namespace {

std::unordered_set<IVxLiveWindowWidget*>& registeredWidgets()
{
    static std::unordered_set<IVxLiveWindowWidget*> widgets;
    return widgets;
}

} // namespace

void registerLiveWindowWidget(IVxLiveWindowWidget* widget)
{
    if (widget)
        registeredWidgets().insert(widget);
}

void unregisterLiveWindowWidget(IVxLiveWindowWidget* widget)
{
    registeredWidgets().erase(widget);
}

void detachLiveWindowWidgetsFrom(CVxStreamingContext* context)
{
    // releaseFrameOf must not register or unregister a widget, as changing the set would upset
    // this loop.
    for (IVxLiveWindowWidget* widget : registeredWidgets())
        widget->releaseFrameOf(context);
}
