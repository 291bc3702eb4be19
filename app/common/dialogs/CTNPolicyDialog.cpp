#include "CTNPolicyDialog.h"

#include <QFile>
#include <QTextEdit>

CTNPolicyDialog::CTNPolicyDialog(const QString& title, const QString& filePath, QWidget* parent)
    : CTNBaseDialog(parent)
{
    initTitleBar();
    setTitle(title);
    setButtonBarVisible(false);
    m_textView = new QTextEdit(this);
    m_textView->setObjectName(QStringLiteral("textedit_bk_white"));
    m_textView->setReadOnly(true);
    QFile file(filePath);
    if (file.open(QIODevice::ReadOnly))
        m_textView->setHtml(QString::fromUtf8(file.readAll()));
    setContentWidget(m_textView, 2);
    resize(720, 800);
}

void CTNPolicyDialog::setTextObjectName(const QString& name)
{
    if (!name.isEmpty())
        m_textView->setObjectName(name);
}

void CTNPolicyDialog::onLoadFinished()
{
    setCursor(Qt::ArrowCursor);
}
