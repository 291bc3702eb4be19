#pragma once

#include "CTNListWidgetItemDraft.h"
#include "CTNMainEditWindow.h"
#include "CTNStartWindow.h"
#include "TNProgramLookTest.h"
#include "TNStartTestDrafts.h"
#include "TNUserInput.h"

#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

// A start window on a clean state, shown once its draft list holds the tiles expected.
class TNStartWindowTest : public TNProgramLookTest {
protected:
    void SetUp() override
    {
        TNProgramLookTest::SetUp();
        clearStartWindowState();
    }
    void TearDown() override
    {
        m_window.reset();
        clearStartWindowState();
        TNProgramLookTest::TearDown();
    }

    void openWindow(int expectedTiles)
    {
        m_window = std::make_unique<CTNStartWindow>();
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_list = m_window->findChild<QListWidget*>(QStringLiteral("listWidget_draft"));
        ASSERT_TRUE(m_list);
        // The list is filled a moment after the window shows.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_list->count() == expectedTiles; }, 10000)) << m_list->count();
    }

    // Hovers the tile as a user does: its "more" button shows, with the menu made on the first hover.
    QToolButton* hoverTile(CTNListWidgetItemDraft* tile)
    {
        QWidget* preview = tile->findChild<QWidget*>(QStringLiteral("widgetPreview"));
        // From outside the tile, so that it sees the pointer come.
        moveMouseAsUser(m_window.get(), QPoint(1, 1));
        moveMouseAsUser(preview, preview->rect().center());
        auto* more = tile->findChild<QToolButton*>(QStringLiteral("btnMore"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return more->isVisible(); }, 5000)) << "hovering shows the menu button";
        return more;
    }

    CTNListWidgetItemDraft* tileAt(int row) const
    {
        return qobject_cast<CTNListWidgetItemDraft*>(m_list->itemWidget(m_list->item(row)));
    }

    std::unique_ptr<CTNStartWindow> m_window;
    QListWidget* m_list = nullptr;
};
