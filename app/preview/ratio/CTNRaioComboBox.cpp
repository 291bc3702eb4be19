/*
 * Fills a button's menu with one row per ratio and keeps the current and master choices in step
 * with those rows. The constructor builds the entries from a table through makeAction, which
 * extends parallel lists that the other methods index. A pick in the menu reaches
 * on_CurrentIndexChanged, which selects through setCurrentIndex and then emits; selecting from
 * code takes the same path without the signal.
 */
#include "CTNRaioComboBox.h"

#include "CTNItemAction.h"
#include "CTNLabelIcon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QWidgetAction>

namespace {

struct SRatioEntry {
    const char* text;
    const char* icon;
};

// The position in this table becomes the entry's index and its ratio code, so reordering the rows
// changes what callers receive: 16:9 is 1 and 9:18 is 9. Entry 0 has no text here because the
// constructor supplies a translated one.
constexpr SRatioEntry kEntries[] = {
    { "", "" },
    { "16:9", ":/res/images/monitor/scale_16-9.png" },
    { "4:3", ":/res/images/monitor/scale_4-3.png" },
    { "1:1", ":/res/images/monitor/scale_1-1.png" },
    { "3:4", ":/res/images/monitor/scale_3-4.png" },
    { "9:16", ":/res/images/monitor/scale_9-16.png" },
    { "21:9", ":/res/images/monitor/scale_21-9.png" },
    { "9:21", ":/res/images/monitor/scale_9-21.png" },
    { "18:9", ":/res/images/monitor/scale_18-9.png" },
    { "9:18", ":/res/images/monitor/scale_9-18.png" },
};
constexpr int kBottomRow = 5;

} // namespace

CTNRaioComboBox::CTNRaioComboBox(QWidget* parent)
    : QPushButton(parent)
    , m_arrowIcon(new CTNLabelIcon(this))
    , m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("btn_combobox"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 5, 0);
    layout->addStretch();
    m_arrowIcon->setFixedSize(12, 12);
    layout->addWidget(m_arrowIcon);

    m_menu->setObjectName(QStringLiteral("BCMenu"));
    m_menu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_menu->setAttribute(Qt::WA_TranslucentBackground);
    for (int index = 0; index < static_cast<int>(std::size(kEntries)); ++index) {
        const QString text = index == 0 ? tr("original") : QString::fromLatin1(kEntries[index].text);
        makeAction(text, QString::fromLatin1(kEntries[index].icon), index);
    }
    m_arrowIcon->setIconPixmap(QPixmap(QStringLiteral(":/res/images/common/arrow_down_disable.png")));
    setMenu(m_menu);
    setFixedSize(70, 24);
}

void CTNRaioComboBox::makeAction(const QString& text, const QString& iconPath, int index)
{
    auto* action = new QWidgetAction(m_menu);
    // The slot reads this index back to learn which entry was picked, as all actions share it.
    action->setData(index);
    auto* row = new CTNItemAction(text, iconPath, m_menu);
    row->setObjectName(index == 0 ? QStringLiteral("item_action_top")
            : index == kBottomRow ? QStringLiteral("item_action_bottom")
                                  : QStringLiteral("item_action"));
    action->setDefaultWidget(row);
    connect(action, &QAction::triggered, this, &CTNRaioComboBox::on_CurrentIndexChanged);
    m_menu->addAction(action);
    // The three lists grow together, so one index addresses the same entry in each of them.
    m_actions.append(action);
    m_texts.append(text);
    m_codes.append(index);
}

int CTNRaioComboBox::ratioAt(int index) const
{
    // An index past the end also gives 0, the default that value() returns for an int list.
    return m_codes.value(index < 0 ? 0 : index);
}

CTNItemAction* CTNRaioComboBox::row(int index) const
{
    if (index < 0 || index >= m_actions.size())
        return nullptr;
    return qobject_cast<CTNItemAction*>(m_actions[index]->defaultWidget());
}

void CTNRaioComboBox::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_currentIndex)
        return;
    // The row of the old choice must be released before m_currentRow is overwritten, or it would
    // stay disabled in the menu. There is none before the first selection.
    if (m_currentRow)
        m_currentRow->setEnabled(true);
    setText(m_texts[index]);
    m_currentIndex = index;
    m_currentCode = m_codes[index];
    // The range check above guarantees a row here, since makeAction gives each entry one.
    m_currentRow = row(index);
    m_currentRow->setEnabled(false);
}

void CTNRaioComboBox::setMasterIndex(int index)
{
    if (index == m_masterIndex)
        return;
    // Entry 0 and negative indexes never carry a master mark. Going from 2 to 0 clears the mark of
    // row 2 and marks nothing, yet masterIndex() then answers 0.
    if (CTNItemAction* previous = m_masterIndex > 0 ? row(m_masterIndex) : nullptr)
        previous->setMaster(false);
    m_masterIndex = index;
    if (CTNItemAction* master = index > 0 ? row(index) : nullptr)
        master->setMaster(true);
}

void CTNRaioComboBox::setRatioExists(int index, bool exists)
{
    if (CTNItemAction* entry = index > 0 ? row(index) : nullptr)
        entry->setExists(exists);
}

void CTNRaioComboBox::on_CurrentIndexChanged()
{
    // The sender is null when the slot is called directly rather than through a signal, and
    // nothing is selected then.
    auto* action = qobject_cast<QWidgetAction*>(sender());
    if (!action)
        return;
    const int index = action->data().toInt();
    // Picking the current entry again only restores the button's text.
    if (index == m_currentIndex) {
        setText(m_texts.value(index));
        return;
    }
    // The state is updated before the signal, so a receiver that asks for currentIndex() or
    // currentCode() gets the new choice.
    setCurrentIndex(index);
    emit currentIndexChanged(index);
}

void CTNRaioComboBox::changeEvent(QEvent* event)
{
    // The arrow is an icon set by hand, so it has to be swapped whenever the button is enabled or
    // disabled, including through its parent.
    if (event->type() == QEvent::EnabledChange) {
        m_arrowIcon->setIconPixmap(QPixmap(isEnabled() ? QStringLiteral(":/res/images/common/arrow_down.png")
                                                       : QStringLiteral(":/res/images/common/arrow_down_disable.png")));
    }
    QPushButton::changeEvent(event);
}
