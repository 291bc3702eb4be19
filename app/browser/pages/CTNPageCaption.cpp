/*
 * Builds the caption tab: a strip of two buttons switches a stack between a grid of caption tiles
 * and a page that starts speech recognition. The constructor makes both pages and puts a default
 * caption tile into the grid itself. Cancelled tile drags and recognition requests leave as this
 * page's signals, which are chained to the browser's shared signal station. The default tile's
 * cover waits for the first show event.
 */
#include "CTNPageCaption.h"

#include "CTNBrowserSignalStation.h"
#include "CTNCheckBox.h"
#include "CTNEffectListWidget.h"
#include "CTNIconItem.h"
#include "CTNListWidget.h"
#include "CTNPageTileDrag.h"
#include "TNDefaultCaptionCover.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

CTNPageCaption::CTNPageCaption(QWidget* parent)
    : CTNBasePagePanel(parent, 0)
{
    m_stack = addSubContainerStack();
    auto* group = new QButtonGroup(this);
    // The order of the labels must match the order in which pages join the stack, since
    // on_btnClicked() uses a button's position as the page index.
    for (QPushButton* button :
        addStripButtons({ tr("NewCaption"), tr("CaptionIdent") }, QStringLiteral("btn_checkable"), group))
        m_tabButtons.append(button);
    connect(group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this, &CTNPageCaption::on_btnClicked);

    // The word-art captions: caption renderers.
    m_materialList = new CTNEffectListWidget({ 3, 2, 1 }, this, false, false);
    m_materialList->grid()->setObjectName(QStringLiteral("listWidget_caption"));
    STNAssetItemInfo caption;
    caption.type = ITEM_DEFAULT_CAPTION;
    caption.fileName = tr("defaultCaption");
    caption.displayName = caption.fileName;
    caption.duration = 3000000;
    // Added before ensureLoaded() is called below, so the tile is in the grid ahead of what that
    // call brings.
    m_defaultCaptionTile = m_materialList->grid()->addIconItem(QSize(90, 90), caption, false, false);
    m_defaultCaptionTile->setNameVisible(false);
    auto* drag = new CTNPageTileDrag(m_defaultCaptionTile, this);
    connect(drag, &CTNPageTileDrag::signalClipAddCancel, this, &CTNPageCaption::signalClipAddCancel);
    // This tile is put straight into the grid, so its click is wired to the list's slot here.
    connect(m_defaultCaptionTile, &CTNBaseItem::itemClicked, m_materialList, &CTNEffectListWidget::slotItemClicked);
    m_stack->addWidget(m_materialList);
    buildIdentifyPage();
    m_materialList->ensureLoaded();
    // The cover is the engine's drawing: made once the page is first shown, not with the window.
    m_coverPending = true;

    // Without this Qt delivers no drag events to the page and dragEnterEvent() would not run.
    setAcceptDrops(true);
    CTNBrowserSignalStation* station = CTNBrowserSignalStation::getInstance();
    connect(this, &CTNPageCaption::signalClipAddCancel, station, &CTNBrowserSignalStation::signalClipAddCancel);
    connect(this, &CTNPageCaption::signalIdentifyCaption, station, &CTNBrowserSignalStation::signalIdentifyCaption);
}

void CTNPageCaption::buildIdentifyPage()
{
    auto* page = new QWidget(m_stack);
    auto* row = new QHBoxLayout(page);
    auto* inner = new QWidget(page);
    row->addStretch();
    row->addWidget(inner);
    row->addStretch();
    auto* column = new QVBoxLayout(inner);
    column->setSpacing(20);
    column->addStretch();
    m_clearCheckBox = new CTNCheckBox(inner);
    m_clearCheckBox->setObjectName(QStringLiteral("checkBoxIdenfity"));
    m_clearCheckBox->setText(tr("Also clear the existing caption"));
    column->addWidget(m_clearCheckBox, 0, Qt::AlignCenter);
    auto* start = new QPushButton(tr("Start identify"), inner);
    start->setObjectName(QStringLiteral("idenifybtn"));
    start->setFocusPolicy(Qt::NoFocus);
    start->setFixedSize(180, 22);
    connect(start, &QPushButton::clicked, this, &CTNPageCaption::onIdentifybtnClicked);
    column->addWidget(start, 0, Qt::AlignCenter);
    auto* hint = new QLabel(tr("Recognize the human voice in the video and automatically add caption"), inner);
    hint->setObjectName(QStringLiteral("identifylabel"));
    column->addWidget(hint, 0, Qt::AlignCenter);
    column->addStretch();
    // Becomes index 1, behind the caption grid at index 0, to pair with the second strip button.
    m_stack->addWidget(page);
}

void CTNPageCaption::deselectDefaultCaption()
{
    m_defaultCaptionTile->setSelected(false, false);
}

void CTNPageCaption::clickFirstTab()
{
    // click() emits the group's buttonClicked, so the page changes through on_btnClicked() just as
    // for a user's click.
    m_tabButtons.first()->click();
}

void CTNPageCaption::loadMaterials()
{
    m_materialList->ensureLoaded();
}

void CTNPageCaption::showPlayPosition(qint64 position, qint64 duration)
{
    // The default caption tile is the grid's first.
    showPlayPositionOnSelectedTile(m_materialList->grid(), position, duration);
}

// Gives the caption grid even while the recognition page is in front.
QListWidget* CTNPageCaption::getCurrentListWidget()
{
    return m_materialList->grid();
}

void CTNPageCaption::on_btnClicked(QAbstractButton* btn)
{
    // A button outside the strip gives -1 and leaves the current page; the second strip button
    // gives 1, the recognition page.
    const int index = m_tabButtons.indexOf(btn);
    if (index >= 0)
        m_stack->setCurrentIndex(index);
}

void CTNPageCaption::onIdentifybtnClicked()
{
    emit signalIdentifyCaption(m_clearCheckBox->isChecked());
}

void CTNPageCaption::dragEnterEvent(QDragEnterEvent* event)
{
    acceptDragOverSubContainer(event);
}

void CTNPageCaption::showEvent(QShowEvent* event)
{
    CTNBasePagePanel::showEvent(event);
    if (!m_coverPending)
        return;
    // Cleared before the timer is queued, so a second show event cannot queue the drawing again.
    m_coverPending = false;
    // The zero delay lets this show event return before the cover is drawn; with the page as
    // context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_defaultCaptionTile->setThumbnail(defaultCaptionCover(m_defaultCaptionTile->assetInfo().fileName));
    });
}
