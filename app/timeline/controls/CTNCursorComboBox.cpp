/*
 * Builds a button with its own icon, text and arrow labels over a menu of two widget entries. A
 * release inside an entry emits clicked, which closes the menu and triggers the entry's action;
 * the slot on_CurrentIndexChanged then reads the index from that action, updates the button
 * through setCurrentIndex and emits currentIndexChanged. Setting the index from code emits no
 * signal. The lists of icon paths, texts and actions are parallel and must keep the same order and
 * length.
 */
#include "CTNCursorComboBox.h"

#include "CTNLabelIcon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>

CTNItemCursorAction::CTNItemCursorAction(const QString& iconPath, const QString& text, QWidget* parent)
    : QFrame(parent)
{
    auto* icon = new CTNLabelIcon(this);
    icon->setFixedSize(15, 15);
    icon->setIconPixmap(QPixmap(iconPath));
    auto* label = new QLabel(text, this);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color:#D4D4D4; font-size: 10px;"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon);
    layout->addWidget(label);
    layout->setSpacing(10);
    layout->setContentsMargins(10, 0, 5, 0);
    setFixedSize(80, 28);
}

void CTNItemCursorAction::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // A release can reach the entry after the pointer was dragged off it; it then chooses nothing.
    if (isEnabled() && rect().contains(event->pos()))
        emit clicked();
}

CTNCursorComboBox::CTNCursorComboBox(QWidget* parent)
    : QPushButton(parent)
    , m_iconLabel(new CTNLabelIcon(this))
    , m_textLabel(new QLabel(tr("select"), this))
    , m_arrowLabel(new CTNLabelIcon(this))
    , m_menu(new QMenu(this))
{
    m_iconLabel->setFixedSize(15, 15);
    m_arrowLabel->setFixedSize(12, 12);
    auto* layout = new QHBoxLayout;
    layout->addWidget(m_iconLabel);
    layout->addSpacing(7);
    layout->addWidget(m_textLabel);
    layout->addWidget(m_arrowLabel);
    layout->setContentsMargins(11, 0, 4, 0);
    layout->setSpacing(0);
    setLayout(layout);

    // setWindowFlags replaces the whole set, so Popup has to be named again beside the flags that
    // drop the frame and the shadow.
    m_menu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_menu->setAttribute(Qt::WA_TranslucentBackground);
    m_menu->setObjectName(QStringLiteral("BCMenu"));
    // The labels' light text needs the timeline's dark surfaces behind it, not the platform's button.
    setStyleSheet(QStringLiteral("QPushButton { background-color: #383838; border: 1px solid #4A4A4A;"
                                 " border-radius: 2px; } QPushButton::menu-indicator { image: none; width: 0px; }"));
    m_menu->setStyleSheet(QStringLiteral("QMenu#BCMenu { background-color: #2F2F2F; border: 1px solid #4A4A4A; }"
                                         " QMenu#BCMenu QFrame:hover { background-color: #404040; }"));
    m_iconPaths = QStringList { QStringLiteral(":/res/images/timeline/cursor_arrow.png"),
        QStringLiteral(":/res/images/timeline/cursor_trim.png") };
    m_texts = QStringList { tr("select"), tr("trim") };
    for (int i = 0; i < m_iconPaths.size(); ++i) {
        auto* action = new QWidgetAction(m_menu);
        // The data carries the entry's index to on_CurrentIndexChanged, which has no other way to
        // tell the entries apart.
        action->setData(i);
        auto* entry = new CTNItemCursorAction(m_iconPaths[i], m_texts[i], m_menu);
        entry->setObjectName(i == 0 ? QStringLiteral("item_action_top") : QStringLiteral("item_action_bottom"));
        action->setDefaultWidget(entry);
        m_menu->addAction(action);
        m_actions.append(action);
        connect(action, &QAction::triggered, this, &CTNCursorComboBox::on_CurrentIndexChanged);
        // The menu closes before the action fires, so slots of currentIndexChanged run with the
        // menu already hidden. With the action as context, the connection ends when the action is
        // destroyed.
        connect(entry, &CTNItemCursorAction::clicked, action, [this, action] {
            m_menu->close();
            action->trigger();
        });
    }
    m_arrowLabel->setIconPixmap(QPixmap(QStringLiteral(":/res/images/common/arrow_down_disable.png")));
    // m_currentIndex is still -1 here, so index 0 counts as a change and fills the icon and the
    // text. The three lists must be complete by now.
    setCurrentIndex(0);
    setMenu(m_menu);
    // The text and the arrow begin in their disabled look; changeEvent gives them the enabled one
    // when the button next changes to enabled.
    m_textLabel->setStyleSheet(QStringLiteral("color: rgb(109, 109, 109); font-size: 10px;"));
}

void CTNCursorComboBox::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_actions.size() || index == m_currentIndex)
        return;
    // The previous entry is enabled before the new one is disabled, so at most one entry is greyed
    // at a time.
    if (m_disabledEntry)
        m_disabledEntry->setEnabled(true);
    m_iconLabel->setIconPixmap(QPixmap(m_iconPaths[index]));
    m_textLabel->setText(m_texts[index]);
    m_currentIndex = index;
    m_disabledEntry = qobject_cast<CTNItemCursorAction*>(m_actions[index]->defaultWidget());
    if (m_disabledEntry)
        m_disabledEntry->setEnabled(false);
}

void CTNCursorComboBox::on_CurrentIndexChanged()
{
    // sender() is null when the slot is called directly rather than by a signal, and the call then
    // does nothing.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const int index = action->data().toInt();
    if (index == m_currentIndex)
        return;
    // The index is stored before the signal goes out, so a slot that asks currentIndex() gets the
    // new value.
    setCurrentIndex(index);
    emit currentIndexChanged(index);
}

void CTNCursorComboBox::changeEvent(QEvent* event)
{
    // The text colour and the arrow picture are set explicitly, so they have to be exchanged by
    // hand when the button is enabled or disabled.
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled()) {
            m_arrowLabel->setIconPixmap(QPixmap(QStringLiteral(":/res/images/common/arrow_down.png")));
            m_textLabel->setStyleSheet(QStringLiteral("color: #D4D4D4;font-size: 10px;"));
        } else {
            m_arrowLabel->setIconPixmap(QPixmap(QStringLiteral(":/res/images/common/arrow_down_disable.png")));
            m_textLabel->setStyleSheet(QStringLiteral("color: rgb(109, 109, 109);font-size: 10px;"));
        }
    }
    QWidget::changeEvent(event);
}
