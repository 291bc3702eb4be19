#pragma once

#include <QPoint>
#include <QTreeWidget>

class QMenu;

// The media page's tree: menus for right clicks on empty space and on media rows, a signal for
// double clicks on empty space, and rows dragged out (the page fills the drag's data). Double
// clicks never expand or collapse rows.
//
// Threads: GUI thread only.
class CTNTreeWidget : public QTreeWidget {
    Q_OBJECT

public:
    explicit CTNTreeWidget(QWidget* parent = nullptr);

    void setBlankMenu(QMenu* menu) { m_blankMenu = menu; }
    // Shown for rows of video, audio and pictures only.
    void setItemMenu(QMenu* menu) { m_itemMenu = menu; }
    // Takes every top-level row out, first to last; the rows are not deleted.
    void clearItems();

signals:
    void doubleClickedSpace();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* m_blankMenu = nullptr;
    QMenu* m_itemMenu = nullptr;
    QPoint m_dragStart;
    QTreeWidgetItem* m_pressedItem = nullptr;
};
