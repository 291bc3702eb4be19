#pragma once

#include <QWidget>

// A new widget of the form's object name, as the panel's pages build their controls.
template <typename Widget> Widget* namedWidget(const char* name, QWidget* parent)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}
