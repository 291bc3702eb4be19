#include "CTNMsgDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Long texts wrap instead of being cut off at both sides of the fixed-size box.
QLabel* makeLine(const QString& text, const char* objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    label->setText(text);
    label->setVisible(!text.isEmpty());
    return label;
}

} // namespace

CTNMsgDialog::CTNMsgDialog(const QString& title, const QString& text, QWidget* parent, bool showCancel, bool showThird)
    : CTNBaseDialog(parent)
{
    auto* content = new QWidget(this);
    m_titleLabel = makeLine(title, "label_14px", content);
    m_textLabel = makeLine(text, "label_12px", content);

    // Three buttons are narrower, and the third one pushes Cancel to the left edge.
    const QSize buttonSize = showThird ? QSize(80, 24) : QSize(96, 24);
    const int spacing = showThird ? 10 : 20;
    auto* buttons = new QWidget(content);
    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setSpacing(0);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    const auto addButton = [&](const QString& label, const char* objectName) {
        auto* button = new QPushButton(label, buttons);
        button->setObjectName(QLatin1String(objectName));
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        button->setFixedSize(buttonSize);
        buttonLayout->addWidget(button);
        return button;
    };
    buttonLayout->addStretch(0);
    if (showCancel) {
        connect(addButton(tr("Cancel"), "btn_msg_cancel"), &QPushButton::clicked, this, &QDialog::reject);
        buttonLayout->addSpacing(spacing);
    }
    if (showThird) {
        buttonLayout->addStretch(120);
        connect(addButton(tr("both"), "btn_msg_third"), &QPushButton::clicked, this, &CTNMsgDialog::on_thirdClick);
        buttonLayout->addSpacing(spacing);
    }
    m_okButton = addButton(tr("Ok"), "btn_msg_ok");
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    buttonLayout->addStretch(0);

    // The margins of 20 above and below give way before a wrapped text that needs their room.
    auto* column = new QVBoxLayout(content);
    column->setSpacing(10);
    column->setContentsMargins(0, 0, 0, 0);
    column->addSpacerItem(new QSpacerItem(0, 20, QSizePolicy::Minimum, QSizePolicy::Preferred));
    column->addWidget(m_titleLabel);
    column->addWidget(m_textLabel);
    column->addStretch();
    column->addWidget(buttons);
    column->addSpacerItem(new QSpacerItem(0, 20, QSizePolicy::Minimum, QSizePolicy::Preferred));
    setContentWidget(content, 10);
}

void CTNMsgDialog::setTitleDetailStyle(const QString& styleSheet)
{
    m_titleLabel->setObjectName(QStringLiteral("labelTitleInfo"));
    m_textLabel->setObjectName(QStringLiteral("labelDetailInfo"));
    setStyleSheet(styleSheet);
}

void CTNMsgDialog::on_thirdClick()
{
    m_thirdClicked = true;
    accept();
}

bool execShortMessage(const QString& text, QWidget* parent, bool showCancel)
{
    CTNMsgDialog box(QString(), text, parent, showCancel, false);
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    box.setFixedSize(310, 140);
    return box.exec() == QDialog::Accepted;
}

bool execMessage(const QString& title, const QString& text, QWidget* parent, bool showCancel)
{
    CTNMsgDialog box(title, text, parent, showCancel, false);
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    box.setFixedWidth(440);
    box.setFixedHeight(box.heightForWidth(440));
    return box.exec() == QDialog::Accepted;
}
