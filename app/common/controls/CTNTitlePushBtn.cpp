/*
 * Builds the button from an icon label and a title label, and shows state only through the title's
 * style sheet. Two paths recolour it: setMyChecked by way of its signal and slot, and changeEvent
 * when the button is enabled or disabled.
 */
#include "CTNTitlePushBtn.h"

#include "CTNLabelIcon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

CTNTitlePushBtn::CTNTitlePushBtn(QWidget* parent, const QString& color, const QString& fontSize)
    : QPushButton(parent)
{
    m_color = color;
    m_fontSize = fontSize;
    m_icon = new CTNLabelIcon(this);
    m_icon->setFixedSize(16, 16);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("label_titleBtn"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("color:%1; font-size:%2;").arg(m_color, m_fontSize));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_icon);
    layout->addWidget(m_title);
    connect(this, &CTNTitlePushBtn::myCheckedChanged, this, &CTNTitlePushBtn::on_myCheckedChanged);
    setFocusPolicy(Qt::NoFocus);
}

void CTNTitlePushBtn::setMyChecked(bool checked)
{
    // Stored before setChecked, so a listener to Qt's toggled signal already reads the new value.
    // A click changes isChecked() but not this flag, which is written only here.
    m_myChecked = checked;
    setChecked(checked);
    // Emitted even when the value is the same, which recolours the title.
    emit myCheckedChanged(checked);
}

// Hides Qt's non-virtual setIconSize: a call through a QPushButton pointer does not reach the icon
// label.
void CTNTitlePushBtn::setIconSize(const QSize& size)
{
    m_icon->setFixedSize(size);
}

void CTNTitlePushBtn::setIconPixmap(const QPixmap& pixmap)
{
    m_icon->setIconPixmap(pixmap);
}

void CTNTitlePushBtn::setTitle(const QString& title)
{
    m_title->setText(title);
}

void CTNTitlePushBtn::colourTitle(const QString& colour)
{
    // A new style sheet replaces the old one whole, so the font size has to be repeated.
    m_title->setStyleSheet(QStringLiteral("color:%1; font-size:%2;").arg(colour, m_fontSize));
}

void CTNTitlePushBtn::on_myCheckedChanged(bool checked)
{
    if (!isEnabled())
        colourTitle(QStringLiteral("#414141"));
    else if (isCheckable())
        colourTitle(checked ? QStringLiteral("#FFFFFF") : QStringLiteral("#A0A0A0"));
    else
        colourTitle(m_color);
}

void CTNTitlePushBtn::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            colourTitle(QStringLiteral("#414141"));
        else if (isCheckable())
            colourTitle(m_myChecked ? QStringLiteral("#FFFFFF") : QStringLiteral("#FF0000"));
        else
            colourTitle(m_color);
    }
    QPushButton::changeEvent(event);
}
