#include "CTNTimelineWidgetManager.h"

#include "CTNClipData.h"

std::unique_ptr<CTNTimelineWidgetManager> CTNTimelineWidgetManager::s_instance;

CTNTimelineWidgetManager* CTNTimelineWidgetManager::getInstance()
{
    if (!s_instance)
        s_instance.reset(new CTNTimelineWidgetManager);
    return s_instance.get();
}

void CTNTimelineWidgetManager::destroyInstance()
{
    s_instance.reset();
}

CTNTimelineWidgetManager::~CTNTimelineWidgetManager() = default;

QList<CTNClipData*> CTNTimelineWidgetManager::selection() const
{
    QList<CTNClipData*> views;
    for (const QPointer<CTNClipData>& view : m_selection)
        if (view)
            views.append(view.data());
    return views;
}

bool CTNTimelineWidgetManager::isClipDataSelected(const CTNClipData* view) const
{
    return view && selection().contains(const_cast<CTNClipData*>(view));
}

void CTNTimelineWidgetManager::addSelectedClipData(CTNClipData* view)
{
    if (!view || isClipDataSelected(view))
        return;
    view->selected = true;
    m_selection.append(view);
}

void CTNTimelineWidgetManager::removeSelectedClipData(CTNClipData* view)
{
    if (!view || !m_selection.removeOne(view))
        return;
    view->selected = false;
}

void CTNTimelineWidgetManager::clearSelection()
{
    for (const QPointer<CTNClipData>& view : qAsConst(m_selection))
        if (view)
            view->selected = false;
    m_selection.clear();
}

void CTNTimelineWidgetManager::setTimelineAllTrackIsEmpty(bool empty)
{
    m_allTracksEmpty = empty;
    emit timelineAllTrackIsEmpty(empty);
}
