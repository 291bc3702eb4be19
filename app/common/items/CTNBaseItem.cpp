#include "CTNBaseItem.h"

CTNBaseItem::CTNBaseItem(QWidget* parent)
    : QFrame(parent)
{
}
