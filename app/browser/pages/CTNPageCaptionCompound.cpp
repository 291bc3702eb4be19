#include "CTNPageCaptionCompound.h"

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
    m_compoundGrid = new CTNListWidget(m_stack);
    m_styleGrid = new CTNListWidget(m_stack);
    for (CTNListWidget* grid : { m_compoundGrid, m_styleGrid }) {
        initListView(grid, QListView::IconMode);
        m_stack->addWidget(grid);
    }
    connect(group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNPageCaptionCompound::on_btnClicked);
    setAcceptDrops(true);
}

QListWidget* CTNPageCaptionCompound::getCurrentListWidget()
{
    if (m_typeButton->isChecked())
        return m_compoundGrid;
    if (m_traditionButton->isChecked())
        return m_styleGrid;
    return nullptr;
}

void CTNPageCaptionCompound::showPlayPosition(qint64 position, qint64 duration)
{
    showPlayPositionOnSelectedTile(getCurrentListWidget(), position, duration);
}

void CTNPageCaptionCompound::on_btnClicked(QAbstractButton* button)
{
    if (button == m_typeButton)
        m_stack->setCurrentWidget(m_compoundGrid);
    else if (button == m_traditionButton)
        m_stack->setCurrentWidget(m_styleGrid);
}

void CTNPageCaptionCompound::dragEnterEvent(QDragEnterEvent* event)
{
    acceptDragOverSubContainer(event);
}
