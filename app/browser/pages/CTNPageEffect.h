#pragma once

#include "CTNBasePagePanel.h"

#include <QList>

class CTNListWidget;
class QAbstractButton;
class QButtonGroup;
class QStackedWidget;

// One page for each of the browser's sticker, effect, transition and filter tabs: a button per
// material category in the navigation strip, and a grid per category in a stack. The grids fill
// once the material lists exist.
//
// Threads: GUI thread only.
class CTNPageEffect : public CTNBasePagePanel {
    Q_OBJECT

public:
    // categories: the category ids shown, in order; stripWidth: the width the strip offers its
    // buttons; paging: the buttons sit in a strip of their own (the effect tab's many categories).
    CTNPageEffect(const QList<int>& categories, int stripWidth, bool paging, QWidget* parent);

    // The name of a category id; empty for an unknown id.
    static QString categoryName(int category);

    void selectFirstCategory();
    const QList<QAbstractButton*>& categoryButtons() const { return m_categoryButtons; }

    void showPlayPosition(qint64 position, qint64 duration) override;
    // The number of category buttons.
    int getPageType() override { return m_categoryButtons.size(); }
    QListWidget* getCurrentListWidget() override;
    QList<QListWidget*> getListWidgets() override;

public slots:
    void on_btnClicked(QAbstractButton* button);

private:
    QList<QAbstractButton*> m_categoryButtons;
    QList<CTNListWidget*> m_grids;
    QStackedWidget* m_stack = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;
};
