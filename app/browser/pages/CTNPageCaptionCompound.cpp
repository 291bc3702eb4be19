#include "CTNPageCaptionCompound.h"

#include "CTNEffectListWidget.h"
#include "CTNListWidget.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QStackedWidget>

CTNPageCaptionCompound::CTNPageCaptionCompound(QWidget* parent)
    : CTNBasePagePanel(parent, 0)
{
    auto* group = new QButtonGroup(this);
    const QList<QPushButton*> buttons = addStripButtons(
        { tr("TypeCaption"), tr("TraditionCaption") }, QStringLiteral("btn_checkable"), group);
    m_typeButton = buttons.first();
    m_typeButton->setChecked(true);
    m_traditionButton = buttons.last();

    m_stack = addSubContainerStack();
    m_compoundList = new CTNEffectListWidget({ 15, -1, -1 }, this, true, false);
    m_styleList = new CTNEffectListWidget({ 3, 1, -1 }, this, true, false);
    m_stack->addWidget(m_compoundList);
    m_stack->addWidget(m_styleList);
    connect(group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNPageCaptionCompound::on_btnClicked);
    setAcceptDrops(true);
}

QListWidget* CTNPageCaptionCompound::getCurrentListWidget()
{
    if (m_typeButton->isChecked())
        return m_compoundList->grid();
    if (m_traditionButton->isChecked())
        return m_styleList->grid();
    return nullptr;
}

void CTNPageCaptionCompound::loadMaterials()
{
    m_compoundList->ensureLoaded();
}

void CTNPageCaptionCompound::showPlayPosition(qint64 position, qint64 duration)
{
    showPlayPositionOnSelectedTile(getCurrentListWidget(), position, duration);
}

void CTNPageCaptionCompound::on_btnClicked(QAbstractButton* button)
{
    CTNEffectListWidget* list = button == m_typeButton ? m_compoundList
        : button == m_traditionButton                  ? m_styleList
                                                       : nullptr;
    if (!list)
        return;
    m_stack->setCurrentWidget(list);
    list->ensureLoaded();
}

void CTNPageCaptionCompound::dragEnterEvent(QDragEnterEvent* event)
{
    acceptDragOverSubContainer(event);
}
