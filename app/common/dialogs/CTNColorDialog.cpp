#include "CTNColorDialog.h"

#include <QColorDialog>

CTNColorDialog::CTNColorDialog(QWidget* parent)
    : CTNBaseDialog(parent)
{
    initTitleBar();
    setTitle(tr("Select Color"));
    setButtonBarVisible(false);
    m_chooser = new QColorDialog;
    m_chooser->setAttribute(Qt::WA_DeleteOnClose);
    m_chooser->setOption(QColorDialog::NoButtons);
    // The chooser is a window of its own until it is laid out in the frame.
    m_chooser->setWindowFlags(Qt::Widget);
    setContentWidget(m_chooser, 10);
    connect(m_chooser, &QColorDialog::currentColorChanged, this, &CTNColorDialog::currentColorChanged);
    // Escape reaches the chooser first, which would close only itself and leave an empty frame.
    connect(m_chooser, &QDialog::finished, this, &QDialog::reject);
}
