#pragma once

#include <QBoxLayout>
#include <QSizePolicy>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include "TNNamedWidget_p.h"

// The page's column under the container, headed by the title row whose one checked tab names the
// page; the caller sizes the tab, as the pages size it differently.
inline QVBoxLayout* addTitledColumn(QBoxLayout* containerLayout, QWidget* container, const QString& tabText,
    QToolButton*& tab)
{
    auto* column = namedWidget<QVBoxLayout>("verticalLayout", nullptr);
    column->setSpacing(20);
    column->setContentsMargins(0, 0, 0, 0);
    containerLayout->addLayout(column);

    auto* title = namedWidget<QWidget>("widgetTitleClipEdit", container);
    title->setFixedHeight(40);
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    tab = namedWidget<QToolButton>("btn_12px", title);
    tab->setText(tabText);
    tab->setCheckable(true);
    tab->setChecked(true);
    titleLayout->addWidget(tab);
    titleLayout->addStretch();
    column->addWidget(title);
    return column;
}
