#include "CTNExportTemplateWaitingDlg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QVBoxLayout>

CTNExportTemplateWaitingDlg::CTNExportTemplateWaitingDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dialog_template_waitting"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* animation = new QLabel(this);
    animation->setFixedSize(100, 50);
    animation->setScaledContents(true);
    m_movie = new QMovie(QStringLiteral(":/res/images/common/exporting.gif"), QByteArray(), this);
    animation->setMovie(m_movie);
    auto* text = new QLabel(tr("please waitting..."), this);
    text->setAlignment(Qt::AlignHCenter);
    m_cancelButton = new QPushButton(tr("cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("btn_msg_cancel"));
    m_cancelButton->setFixedSize(100, 30);
    connect(m_cancelButton, &QPushButton::clicked, this, &CTNExportTemplateWaitingDlg::on_cancel);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(26);
    column->setContentsMargins(50, 20, 50, 20);
    column->addWidget(animation);
    column->addWidget(text);
    column->addWidget(m_cancelButton);
    resize(200, 130);
    m_movie->start();
}

CTNExportTemplateWaitingDlg::~CTNExportTemplateWaitingDlg()
{
    m_movie->stop();
}

void CTNExportTemplateWaitingDlg::setCancelVisible(bool visible)
{
    m_cancelButton->setVisible(visible);
}

void CTNExportTemplateWaitingDlg::on_close()
{
    accept();
}

void CTNExportTemplateWaitingDlg::on_cancel()
{
    emit cancelTask();
    reject();
}

void CTNExportTemplateWaitingDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
