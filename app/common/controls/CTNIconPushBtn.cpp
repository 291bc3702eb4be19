/*
 * Centres a picture label in a push button and swaps its picture when the button is toggled,
 * enabled or disabled. Both paths read the map that setStateIcon fills; with an empty map the
 * picture from setIconPixmap stays.
 */
#include "CTNIconPushBtn.h"

#include "CTNLabelIcon.h"

#include <QEvent>
#include <QHBoxLayout>

CTNIconPushBtn::CTNIconPushBtn(QWidget* parent)
    : QPushButton(parent)
{
    m_icon = new CTNLabelIcon(this);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(m_icon, 0, Qt::AlignCenter);
    layout->addStretch();
    connect(this, &QPushButton::toggled, this, &CTNIconPushBtn::on_toggled);
    setFocusPolicy(Qt::NoFocus);
}

void CTNIconPushBtn::setIconPixmap(const QPixmap& pixmap)
{
    m_icon->setIconPixmap(pixmap);
}

void CTNIconPushBtn::setIconSize(const QSize& size)
{
    m_icon->setFixedSize(size);
}

void CTNIconPushBtn::setStateIcon(int state, const QPixmap& pixmap)
{
    // Pictures 1 and 2 are only stored here; they appear at a later toggle or change of the
    // enabled state.
    m_stateIcons.insert(state, pixmap);
    if (state == 0)
        m_icon->setIconPixmap(pixmap);
}

void CTNIconPushBtn::on_toggled(bool checked)
{
    // Only a button with a picture for each of its three states changes it on toggling.
    if (!isCheckable() || m_stateIcons.size() <= 2)
        return;
    m_icon->setIconPixmap(m_stateIcons.value(checked ? 1 : 2));
}

void CTNIconPushBtn::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // The setStyleSheet calls below send a style change back into this method, and this test ends
    // that inner call.
    if (event->type() != QEvent::EnabledChange)
        return;
    if (isEnabled() && m_stateIcons.contains(1)) {
        // A checkable button that is enabled while unchecked gets picture 2; one that is not
        // checkable gets 1.
        const bool showEnabled = !isCheckable() || isChecked();
        m_icon->setIconPixmap(m_stateIcons.value(showEnabled ? 1 : 2));
        setStyleSheet(QStringLiteral("QPushButton:checked{background: #1A1A1A;}QPushButton:hover{background: rgb(51, "
                                     "51, 51);}QPushButton:pressed{background: rgb(26, 26, 26);}"));
        return;
    }
    // An enabled button without a picture 1 also gets here.
    if (m_stateIcons.contains(0)) {
        m_icon->setIconPixmap(m_stateIcons.value(0));
        setStyleSheet(QStringLiteral("background: transparent;"));
    }
}
