/*
 * Sets the label's look once, at construction, through a style sheet.
 */
#include "CTNExportDlgCoverLabel.h"

CTNExportDlgCoverLabel::CTNExportDlgCoverLabel(QWidget* parent)
    : QLabel(parent)
{
    setStyleSheet(QStringLiteral("background: transparent; border: 0px; border-radius: 4px;"));
}
