/*
 * Fills the page with a single tile whose record is made up in the constructor rather than read
 * from a file. A click on the tile's button, or the cancelling of its drag, becomes a signal of
 * the page, which is passed on to the signal station that the rest of the browser listens to.
 */
#include "CTNPageAdjust.h"

#include "CTNBrowserSignalStation.h"
#include "CTNIconItem.h"
#include "CTNPageTileDrag.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QVBoxLayout>

CTNPageAdjust::CTNPageAdjust(QWidget* parent)
    : CTNBasePagePanel(parent, 0)
{
    addStripButtons({ tr("Adjust") }, QStringLiteral("btn_checkedonly"), new QButtonGroup(this)).first()->setChecked(true);
    // The layout exists only because addStripButtons has just installed it, so this has to come
    // after that call.
    getNavigationWidget()->layout()->setContentsMargins(0, 0, 4, 4);

    STNAssetItemInfo adjustment;
    adjustment.type = ITEM_ADJUST;
    adjustment.fileName = tr("adjust");
    adjustment.displayName = adjustment.fileName;
    adjustment.duration = 3000000;
    m_adjustTile = new CTNIconItem(nullptr, adjustment, this);
    m_adjustTile->setFixedSize(140, 102);
    m_adjustTile->setCaptionText(tr("CustomAdjust"));
    m_adjustTile->setNameVisible(false);
    auto* column = new QVBoxLayout(getSubContainer());
    column->setContentsMargins(20, 10, 0, 0);
    column->addWidget(m_adjustTile);
    column->addStretch();

    connect(m_adjustTile, &CTNIconItem::signalbtnAddClicked, this, &CTNPageAdjust::on_btnAddClicked);
    auto* drag = new CTNPageTileDrag(m_adjustTile, this);
    connect(drag, &CTNPageTileDrag::signalClipAddCancel, this, &CTNPageAdjust::signalClipAddCancel);
    setAcceptDrops(true);
    CTNBrowserSignalStation* station = CTNBrowserSignalStation::getInstance();
    connect(this, &CTNPageAdjust::signalAssetAdd, station, &CTNBrowserSignalStation::signalAssetAdd);
    connect(this, &CTNPageAdjust::signalClipAddCancel, station, &CTNBrowserSignalStation::signalClipAddCancel);
}

void CTNPageAdjust::on_btnAddClicked()
{
    // The signal carries the address of this local copy, so a receiver must take what it needs
    // before the emit returns.
    const STNAssetItemInfo record = m_adjustTile->itemInfo();
    emit signalAssetAdd(&record);
}

void CTNPageAdjust::dragEnterEvent(QDragEnterEvent* event)
{
    acceptDragOverSubContainer(event);
}
