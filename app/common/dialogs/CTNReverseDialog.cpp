#include "CTNReverseDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CTNReverseDialog::CTNReverseDialog(QWidget* parent)
    : CTNBaseDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* content = new QWidget(this);
    m_messageLabel = new QLabel(tr("Clip is being reversed...0%"), content);
    m_messageLabel->setObjectName(QStringLiteral("label_15px_MsgDetailInfo"));
    m_messageLabel->setAlignment(Qt::AlignHCenter);

    auto* cancelButton = new QPushButton(tr("cancel"), content);
    cancelButton->setObjectName(QStringLiteral("btn_msg_cancel"));
    cancelButton->setFixedSize(90, 30);
    connect(cancelButton, &QPushButton::clicked, this, &CTNReverseDialog::on_cancelClicked);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(0);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addStretch();
    buttonRow->addWidget(cancelButton);
    buttonRow->addStretch();

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(10, 30, 10, 30);
    column->addWidget(m_messageLabel);
    column->addStretch();
    column->addLayout(buttonRow);
    setContentWidget(content, 10);
    resize(340, 181);
}

bool CTNReverseDialog::setReverseProgress(int percent)
{
    if (!m_messageLabel)
        return false;
    if (m_cancelled)
        return true;
    m_messageLabel->setText(tr("Clip is being reversed...") + QString::number(percent) + QLatin1Char('%'));
    return false;
}

void CTNReverseDialog::on_cancelClicked()
{
    m_cancelled = true;
    reject();
}
