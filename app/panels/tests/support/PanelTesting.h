#pragma once

#include "CTNBaseItem.h"
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"

#include <QListWidget>
#include <QObject>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

// The list's view that shows the item.
inline CTNClipData* shownItemOf(const CTNTrackListWidget& list, const QObject* item)
{
    for (int row = 0; row < list.rowCount(); ++row) {
        CTNTrackWidget* widget = list.trackWidgetAt(row);
        for (int index = 0; widget && index < widget->getClipCount(); ++index) {
            CTNClipData* shown = widget->getClipDataByIndex(index);
            if (!shown->modelObjects.isEmpty() && shown->modelObjects.first() == item)
                return shown;
        }
    }
    return nullptr;
}

// The panel's child of the name, a failure when it has none.
template <typename Widget> Widget* panelChild(const QWidget& panel, const char* name)
{
    auto* widget = panel.findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The item's view renumbered and selected alone with no steps recorded, as the timeline leaves
// it after a click (the item's start handed to the panels when given), and the panel shown at the
// size.
inline void selectAndShow(CTNTrackListWidget& list, const QObject* item, QWidget& panel, int width, int height,
    std::optional<std::int64_t> objectStart = std::nullopt)
{
    list.renumberRows();
    CTNCommandManager::instance()->clear();
    CTNTimelineWidgetManager::getInstance()->clearSelection();
    CTNTimelineWidgetManager::getInstance()->addSelectedClipData(shownItemOf(list, item));
    if (objectStart)
        CTNEditPanelWidgetManager::getInstance()->setObjectStart(*objectStart);
    panel.resize(width, height);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
}

// The list's tile of the name, once the list has made it and the grid has placed it.
inline CTNBaseItem* placedTile(const QListWidget* list, const QString& name)
{
    CTNBaseItem* found = nullptr;
    const auto placed = [&] {
        for (int row = 0; list && row < list->count(); ++row) {
            auto* tile = qobject_cast<CTNBaseItem*>(list->itemWidget(list->item(row)));
            if (tile && tile->itemInfo().fileName == name && tile->isVisible()
                && tile->geometry() == list->visualItemRect(list->item(row)))
                found = tile;
        }
        return found != nullptr;
    };
    EXPECT_TRUE(QTest::qWaitFor(placed, 20000)) << qPrintable(name);
    return found;
}
