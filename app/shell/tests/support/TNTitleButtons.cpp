/*
 * Searches the window's whole widget tree and skips a hidden button even when its text matches.
 */
#include "TNTitleButtons.h"

#include "CTNTitlePushBtn.h"

#include <QLabel>

CTNTitlePushBtn* visibleTitleButton(QWidget& window, const QString& text)
{
    for (CTNTitlePushBtn* button : window.findChildren<CTNTitlePushBtn*>())
        if (button->isVisible() && button->titleLabel()->text() == text)
            return button;
    return nullptr;
}
