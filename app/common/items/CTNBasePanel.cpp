#include "CTNBasePanel.h"

CTNBasePanel::CTNBasePanel(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("base_panel"));
}
