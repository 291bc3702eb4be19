/*
 * Places an editor over its item's whole rectangle, not just the text area.
 */
#include "CTNListWidgetDelegate.h"

#include <QWidget>

void CTNListWidgetDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
