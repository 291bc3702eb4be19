#pragma once

#include <QFrame>
#include <QList>
#include <QListView>

class QButtonGroup;
class QDragEnterEvent;
class QPushButton;
class QStackedWidget;
class QListWidget;
class QVBoxLayout;

// The frame of every page of the material browser: a navigation strip 40 pixels high over the
// sub-container that holds the page's lists. The browser reaches whichever page is shown through
// the four page operations without knowing its class.
//
// Threads: GUI thread only.
class CTNBasePagePanel : public QFrame {
    Q_OBJECT

public:
    // stripWidth: the width the navigation strip offers to the page's buttons (0 for pages whose
    // buttons always fit).
    CTNBasePagePanel(QWidget* parent, int stripWidth);
    ~CTNBasePagePanel() override;

    QWidget* getNavigationWidget() const;
    QWidget* getSubContainer() const;
    int stripWidth() const { return m_stripWidth; }

    // The configuration every page gives its tile list: left-to-right flow that re-flows with the
    // width, one selection, 10 pixels between tiles, no moving tiles, vertical scrolling only.
    static void initListView(QListView* view, QListView::ViewMode mode);

    // Draws the preview's play position on the page's selected tile while a material preview plays.
    virtual void showPlayPosition(qint64 position, qint64 duration);
    // The page's own number (see the pages); nothing reads it.
    virtual int getPageType();
    // The tile list the user sees, or null.
    virtual QListWidget* getCurrentListWidget();
    // Further lists whose selection is cleared together with the current one.
    virtual QList<QListWidget*> getListWidgets();

protected:
    // The drag-enter rule of the pages that take no drops of their own: a drag is accepted, as a
    // move, while it is over the sub-container, so that dropping there ends it without effect.
    void acceptDragOverSubContainer(QDragEnterEvent* event);
    // The play position on the tile of the grid's current item, when it is selected; false when
    // there is no such tile.
    static bool showPlayPositionOnSelectedTile(QListWidget* grid, qint64 position, qint64 duration);
    // The navigation strip's row of checkable 80 by 40 buttons, one exclusive group, followed by a
    // stretch; the buttons in the order of the texts.
    QList<QPushButton*> addStripButtons(const QStringList& texts, const QString& objectName, QButtonGroup* group);
    // A stack that fills the sub-container.
    QStackedWidget* addSubContainerStack();

private:
    struct Ui;
    const int m_stripWidth;
    Ui* ui;
};
