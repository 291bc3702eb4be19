/*
 * Puts a text and, when asked, a small close button in one row of fixed height. A click only emits
 * deleteClicked with the text; taking the tag away is the receiver's part, and tags of equal text
 * send equal signals.
 */
#include "CTNLabelTag.h"

#include "CTNIconPushBtn.h"

#include <QHBoxLayout>
#include <QLabel>

CTNLabelTag::CTNLabelTag(const QString& text, bool deletable, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("widget_tag"));
    setFixedHeight(16);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(0);
    m_label = new QLabel(text, this);
    m_label->setObjectName(QStringLiteral("label_tag"));
    layout->addWidget(m_label);
    // m_deleteButton stays null for such a tag.
    if (!deletable)
        return;
    layout->addSpacing(11);
    layout->addStretch();
    m_deleteButton = new CTNIconPushBtn(this);
    m_deleteButton->setFixedSize(8, 8);
    m_deleteButton->setIconSize(QSize(8, 8));
    m_deleteButton->setIconPixmap(QPixmap(QStringLiteral(":/res/images/common/btn_close.png")));
    layout->addWidget(m_deleteButton);
    connect(m_deleteButton, &QPushButton::clicked, this, &CTNLabelTag::on_btnClicked);
}

QString CTNLabelTag::text() const
{
    return m_label->text();
}

void CTNLabelTag::on_btnClicked()
{
    emit deleteClicked(m_label->text());
}
