#include "CTNCopyProgressDialog.h"

#include <QLabel>
#include <QVBoxLayout>

CTNCopyProgressDialog::CTNCopyProgressDialog(QWidget* parent)
    : CTNBaseDialog(parent)
{
    auto* content = new QWidget(this);
    m_totalLabel = new QLabel(tr("Total progress...%0"), content);
    m_singleLabel = new QLabel(tr("Single progress...%0"), content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(m_totalLabel);
    column->addWidget(m_singleLabel);
    setContentWidget(content, 10);
    resize(200, 180);
}

void CTNCopyProgressDialog::updateProgress(int total, int single)
{
    m_totalLabel->setText(tr("Total progress...%1%").arg(total));
    m_singleLabel->setText(tr("Single progress...%1%").arg(single));
    if (total == 100)
        accept();
}
