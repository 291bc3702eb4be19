#pragma once

#include <QStyledItemDelegate>

// The tile list's delegate: a tile's editor fills its slot.
class CTNListWidgetDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
