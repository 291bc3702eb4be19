#pragma once

#include <QMenu>

// The main edit window's menus: frameless pop-ups on a see-through ground, drawn by the style
// sheet under their object name.
inline void givePopupLook(QMenu* menu, const char* objectName)
{
    menu->setObjectName(QLatin1String(objectName));
    menu->setWindowFlags(menu->windowFlags() | Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
}
