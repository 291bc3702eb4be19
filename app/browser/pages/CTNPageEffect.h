#pragma once

#include "CTNBasePagePanel.h"
#include "STNMaterialType.h"

#include <QList>

class CTNIconPushBtn;
class CTNListWidget;
class QAbstractButton;
class QButtonGroup;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;

// One page for each of the browser's sticker, effect, transition and filter tabs: a button per
// material category in the navigation strip, and a grid per category in a stack. With paging
// (the effect tab's many categories) the buttons sit in a strip of their own that the arrows and
// the mouse wheel page left and right: a category scrolled off to the left leaves the strip and
// the stack, and comes back with the same list. Each category is a material list of the server,
// but the transition tab's built-in transitions, a grid of their own.
//
// Threads: GUI thread only.
class CTNPageEffect : public CTNBasePagePanel {
    Q_OBJECT

public:
    // categories: the category ids shown, in order; stripWidth: the width the strip offers its
    // buttons.
    CTNPageEffect(const QList<int>& categories, int stripWidth, bool paging, QWidget* parent);

    // The name of a category id; empty for an unknown id.
    static QString categoryName(int category);

    // The shown name of a built-in transition: "FadeInOut" for "Fade", its own name for the others,
    // "None" for any other text; translated.
    static QString transitionDisplayName(const QString& name);
    // The material query key of a category id; all -1 for one without a list.
    static STNMaterialType materialKey(int category);
    void selectFirstCategory();
    // The tab was shown again: the shown list asks for its first page when it has none.
    void refreshCurrentCategory();
    // The buttons in the strip, from the first one not scrolled off.
    const QList<QAbstractButton*>& categoryButtons() const { return m_categoryButtons; }
    CTNIconPushBtn* prevButton() const { return m_prevButton; }
    CTNIconPushBtn* nextButton() const { return m_nextButton; }

    void showPlayPosition(qint64 position, qint64 duration) override;
    // The number of category buttons.
    int getPageType() override { return m_categoryButtons.size(); }
    QListWidget* getCurrentListWidget() override;
    // Every category's grid, those scrolled off included.
    QList<QListWidget*> getListWidgets() override;

public slots:
    void on_btnClicked(QAbstractButton* button);
    void on_btnLeftExtendClicked();
    void on_btnRightExtendClicked();
    // A built-in transition clicked: added between the clips at the needle.
    void on_itemClicked(QListWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* makeCategoryButton(int category) const;
    // The built-in transitions' tiles, once.
    void fillCommonTransitions();
    CTNIconPushBtn* makeArrow(const char* name, const QString& picture);
    // How many buttons the strip shows whole, less one.
    int fittingButtons() const;
    int lastIndex() const { return m_categories.size() - 1; }

    const QList<int> m_categories;
    QList<QAbstractButton*> m_categoryButtons;
    // By category, in the order of m_categories: the stack's pages (material lists and the
    // built-in grid) and their tile grids.
    QList<QWidget*> m_pages;
    QList<CTNListWidget*> m_grids;
    QStackedWidget* m_stack = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;
    QListWidget* m_strip = nullptr;
    CTNListWidget* m_commonGrid = nullptr;
    CTNIconPushBtn* m_prevButton = nullptr;
    CTNIconPushBtn* m_nextButton = nullptr;
    int m_availableWidth;
    int m_hiddenLeft = 0;
    bool m_atEnd = false;
};
