/*
 * Lays a picture and an optional text over a tool button and keeps both in step with its state.
 * setStateIcon fills a map of pictures; toggling or enabling a checkable button goes through
 * showState, which changes picture and text style together. Disabling changes the picture but not
 * the text style.
 */
#include "CTNIconToolBtn.h"

#include "CTNLabelIcon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QString uncheckedTextStyle(const QString& colour)
{
    return QStringLiteral("color: %1;font-size: 12px;font-weight:400;").arg(colour);
}

const QString kCheckedTextStyle = QStringLiteral("color: #4848D8;font-size: 12px;font-weight:500;");

} // namespace

CTNIconToolBtn::CTNIconToolBtn(QWidget* parent, bool iconOnly)
    : QToolButton(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CTNIconToolBtn"));
    resize(86, 29);
    setWindowTitle(tr("Form"));
    m_icon = new CTNLabelIcon(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    // Without a text m_textLabel stays null, which is why setText and showState test it.
    if (!iconOnly) {
        layout->setSpacing(10);
        m_textLabel = new QLabel(this);
        m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_textLabel->setStyleSheet(uncheckedTextStyle(m_textColor));
        layout->addWidget(m_textLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
        layout->setContentsMargins(20, 0, 0, 0);
    }
    connect(this, &QToolButton::toggled, this, &CTNIconToolBtn::on_toggled);
}

void CTNIconToolBtn::setIconPixmap(const QPixmap& pixmap)
{
    m_icon->setIconPixmap(pixmap);
}

void CTNIconToolBtn::setIconSize(const QSize& size)
{
    m_icon->setFixedSize(size);
}

// Hides the base class's setText, which is not virtual: a call through a QToolButton pointer sets
// the base's text and misses this label.
void CTNIconToolBtn::setText(const QString& text)
{
    if (m_textLabel)
        m_textLabel->setText(text);
}

void CTNIconToolBtn::setStateIcon(int state, const QPixmap& pixmap)
{
    m_stateIcons.insert(state, pixmap);
    // On an unchecked checkable button picture 2 shows now, while picture 1 waits in the map for
    // the toggle.
    const bool present = (!isEnabled() && state == 0) || (isCheckable() && isChecked() && state == 1)
        || (isCheckable() && !isChecked() && state == 2);
    if (present)
        m_icon->setIconPixmap(pixmap);
}

void CTNIconToolBtn::showState(bool checked)
{
    // A state without a stored picture gives a null pixmap, on which CTNLabelIcon clears itself.
    m_icon->setIconPixmap(m_stateIcons.value(checked ? 1 : 2));
    if (m_textLabel)
        m_textLabel->setStyleSheet(checked ? kCheckedTextStyle : uncheckedTextStyle(m_textColor));
}

void CTNIconToolBtn::on_toggled(bool checked)
{
    // One stored picture is enough to react here, unlike CTNIconPushBtn, which wants three.
    if (isCheckable() && !m_stateIcons.isEmpty())
        showState(checked);
}

void CTNIconToolBtn::changeEvent(QEvent* event)
{
    QToolButton::changeEvent(event);
    // Also stops the style change that setStyleSheet below sends back into this method.
    if (event->type() != QEvent::EnabledChange)
        return;
    if (isEnabled() && m_stateIcons.contains(1)) {
        if (isCheckable())
            showState(isChecked());
        else
            m_icon->setIconPixmap(m_stateIcons.value(1));
        setStyleSheet(QStringLiteral(":hover{background: rgb(51, 51, 51);}:pressed{color: rgb(26, 26, 26);}"));
        return;
    }
    if (m_stateIcons.contains(0)) {
        m_icon->setIconPixmap(m_stateIcons.value(0));
        setStyleSheet(QStringLiteral("background: transparent;"));
    }
}
