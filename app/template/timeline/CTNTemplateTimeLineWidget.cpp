/*
 * Turns a template's clips into a row of tiles and its replaceable captions into editors, and
 * keeps the selected tile, needle, ruler, volume controls and engine timeline in step. buildSlots
 * gets clips and captions from the template package, builds the widgets and later clicks the first
 * replaceable tile itself, so that the first selection takes the same path as a user's click.
 * Clicks on tiles and captions set m_currentTime, in milliseconds, and seeks pass it to the engine
 * times 1000. clearSlots drops the lists and deletes the widgets.
 */
#include "CTNTemplateTimeLineWidget.h"

#include "CTNEngineManager.h"
#include "CTNScrollareHoverScrollbar.h"
#include "CTNSlider.h"
#include "CTNSpinBox.h"
#include "CTNTemplateCaption.h"
#include "CTNTemplateCaptionEdit.h"
#include "CTNTemplateClipHolderItem.h"
#include "CTNTemplateClipInfo.h"
#include "CTNTemplateCompoundCaption.h"
#include "CTNTemplateNeedle.h"
#include "CTNTemplatePackage.h"
#include "CTNTemplateRuler.h"
#include "CTNTemplateTimeLineWidgetForm_p.h"
#include "CTNTemplateWidgetManager.h"
#include "CTNTimeline.h"
#include "STNClipPlayerInfo.h"
#include "SVxAVFileInfo.h"
#include "TNTemplateRulerScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kTileWidth = 80;
constexpr int kTileHeight = 104;
constexpr int kTileSpacing = 10;
constexpr int kNeedleHeight = 42;
constexpr int kCaptionEditorHeight = 70;
// The first slot is clicked once the row has been laid out and shown.
constexpr int kFirstClickDelayMs = 100;

// Such a clip gets no tile in buildSlots. A replaceable clip does get one, even when its id starts
// with the same prefix.
bool isEffectFootage(const CTNTemplateClipInfo& info)
{
    return info.footageId().startsWith(QLatin1String("[effect]")) && !info.clipInfo().canReplace;
}

// Removes and deletes every item of the layout, with its widget.
void emptyLayout(QLayout* layout)
{
    // takeAt hands the item over to the caller, so both deletes are needed. A stretch has no
    // widget, and deleting null does nothing. The widgets die at once rather than through
    // deleteLater, so no plain pointer to them may be used afterwards.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

CTNTemplateTimeLineWidget::CTNTemplateTimeLineWidget(QWidget* parent)
    : QFrame(parent)
    , m_ui(std::make_unique<CTNTemplateTimeLineWidgetForm>())
{
    m_ui->setupUi(this);
    // The slider shows the distance from normal volume and the spin box the percentage: -100, 0
    // and 100 on the slider are 0%, 100% and 200%. The starting values are set before the signals
    // are connected, so they do not reach the slots below.
    m_ui->slider_volum->setRange(-100, 100);
    m_ui->slider_volum->setTickInterval(100);
    m_ui->slider_volum->setValue(0);
    m_ui->slider_volum->setEnabled(false);
    m_ui->spinBox_volum->setRange(0, 200);
    m_ui->spinBox_volum->setSuffix(QStringLiteral("%"));
    m_ui->spinBox_volum->setValue(100);
    m_ui->spinBox_volum->setEnabled(false);
    m_hScrollBar = m_ui->scrollArea_timeline->horizontalScrollBar();
    m_needle = new CTNTemplateNeedle(m_ui->widget_timeline);
    m_needle->setNeedleHeight(kNeedleHeight);
    m_needle->show();

    CTNTemplateWidgetManager* relay = CTNTemplateWidgetManager::instance();
    connect(relay, &CTNTemplateWidgetManager::signal_clipTrimFinished, this,
        &CTNTemplateTimeLineWidget::on_clipTrimFinished);
    connect(relay, &CTNTemplateWidgetManager::signal_updateNeedlePosByTime, this,
        &CTNTemplateTimeLineWidget::on_changeNeedlePosByTime);
    connect(relay, &CTNTemplateWidgetManager::signal_seekTimeAfterEditCaption, this,
        &CTNTemplateTimeLineWidget::on_seekTimeAfterEditCaption);
    connect(m_ui->slider_volum, &QSlider::valueChanged, this, &CTNTemplateTimeLineWidget::on_sliderValueChanged);
    connect(m_ui->spinBox_volum, QOverload<int>::of(&QSpinBox::valueChanged), this,
        &CTNTemplateTimeLineWidget::on_SpinboxVolumValueChanged);
    connect(m_ui->ruler, &CTNTemplateRuler::changeNeedlePos, this, &CTNTemplateTimeLineWidget::on_changeNeedlePos);
    // The needle and the strip above the ruler have their events handled in this widget's
    // eventFilter.
    m_needle->installEventFilter(this);
    m_ui->widget_3->installEventFilter(this);
}

CTNTemplateTimeLineWidget::~CTNTemplateTimeLineWidget() = default;

CTNTimeline* CTNTemplateTimeLineWidget::templateTimeline() const
{
    return CTNEngineManager::instance()->getTemplateTimeline().data();
}

void CTNTemplateTimeLineWidget::buildSlots(const QString& templateId)
{
    // The tiles of an earlier template are not removed here; clearSlots does that. Without a
    // package or its clip infos the lists are left empty and no tile is made.
    m_clipInfos.clear();
    m_replaceableSlots.clear();
    CTNTemplatePackage* package = CTNEngineManager::instance()->getTemplatePackage();
    if (!package || !package->getTemplateClipInfos(templateId, m_clipInfos))
        return;
    // The row is made once and reused. Index 1 puts it below the tip label and above the form's
    // expanding spacer.
    if (!m_slotRow) {
        m_slotRow = new QHBoxLayout;
        m_slotRow->setSpacing(kTileSpacing);
        m_slotRow->setContentsMargins(0, 0, 0, 0);
        m_ui->widget_container_vlayout->insertLayout(1, m_slotRow);
    }
    bool coloured = false;
    // Counts tiles, not clips: with a clip, a fixed effect and another clip, the two tiles are
    // numbered 1 and 2.
    int number = 1;
    QList<QPointer<CTNTemplateClipHolderItem>> lockedTiles;
    for (CTNTemplateClipInfo* info : m_clipInfos) {
        if (info->footageId().isEmpty() || isEffectFootage(*info))
            continue;
        auto* tile = new CTNTemplateClipHolderItem(this);
        tile->setFixedSize(kTileWidth, kTileHeight);
        tile->setClipInfo(info);
        tile->setLocked(!info->clipInfo().canReplace);
        tile->setHolderDuration(info->getClipDuration() / 1000);
        tile->setIndexText(QString::number(number));
        tile->setSlotIndex(number);
        tile->setFootageId(info->footageId());
        if (tile->isLocked()) {
            tile->setHolderIcon(QPixmap(QStringLiteral(":/res/images/common/item_locked.png")));
            lockedTiles.append(tile);
        } else {
            const QString colour = package->getFootageColor(templateId, info->footageId());
            if (!colour.isEmpty()) {
                tile->setColorMark(colour);
                coloured = true;
            }
        }
        m_slotRow->addWidget(tile);
        connect(tile, &CTNBaseItem::itemClicked, this, &CTNTemplateTimeLineWidget::on_clipHolderItemClicked);
        if (!tile->isLocked()) {
            // Only the first replaceable tile finds the list empty. It is marked as selected now
            // and clicked after the delay; with the tile as the timer's context, the click is
            // dropped if the tile is deleted before then.
            if (m_replaceableSlots.isEmpty()) {
                tile->setSelected(true, false);
                QTimer::singleShot(kFirstClickDelayMs, tile, [tile] { emit tile->itemClicked(); });
            }
            m_replaceableSlots.append(tile);
        }
        ++number;
    }
    m_ui->label_tipInfo->setVisible(coloured);
    m_slotRow->addStretch();
    relayoutSlots();
    // Each grab waits for its frame in an event loop of its own: not while the row is being built.
    QTimer::singleShot(0, this, [this, lockedTiles] { showLockedFootage(lockedTiles); });

    m_captions.clear();
    if (!package->getCanReplaceTemplateCaptions(templateId, m_captions))
        return;
    m_compoundCaptions.clear();
    if (package->getCanReplaceTemplateCompoundCaptions(templateId, m_compoundCaptions))
        buildCaptionEditors();
}

void CTNTemplateTimeLineWidget::showLockedFootage(const QList<QPointer<CTNTemplateClipHolderItem>>& tiles)
{
    for (const QPointer<CTNTemplateClipHolderItem>& tile : tiles) {
        // A template applied again meanwhile took the tile or its clip along.
        const CTNTemplateClipInfo* info = tile ? tile->clipInfo() : nullptr;
        // An earlier grab in this loop may have let the template be cleared, so the tile, its clip
        // and the timeline are checked for each grab.
        if (!info || !templateTimeline())
            continue;
        // The fixed footage in its place on the template.
        const QImage frame
            = CTNEngineManager::instance()->grabImageFromTimeline(templateTimeline(), info->getClipInPoint(), 1, 1, 1);
        // Checked once more, because the tile can be deleted while its own grab waits.
        if (tile)
            tile->setLockedCover(QPixmap::fromImage(frame));
    }
    // A grab is a seek of its own, which takes the place of the player's: the player is given its
    // frame again.
    if (!tiles.isEmpty())
        seekTemplateTimeline(m_currentTime * 1000);
}

void CTNTemplateTimeLineWidget::removeCaptionEditors()
{
    emptyLayout(m_ui->Caption_VLayout);
}

void CTNTemplateTimeLineWidget::buildCaptionEditors()
{
    // Also takes away the stretch added at the end of the previous build, so stretches do not pile
    // up between editors.
    removeCaptionEditors();
    const auto addEditor = [this](QObject* caption, int index) {
        auto* editor = new CTNTemplateCaptionEdit(this);
        editor->setFixedHeight(kCaptionEditorHeight);
        editor->setCaption(caption, index);
        m_ui->Caption_VLayout->addWidget(editor);
        connect(editor, &CTNTemplateCaptionEdit::captionEditClicked, this,
            &CTNTemplateTimeLineWidget::on_captionEditClicked);
    };
    // A plain caption has a single text and gets the index -1. A compound caption gets one editor
    // for each text: with three texts, the indexes 0, 1 and 2.
    for (CTNTemplateCaption* caption : m_captions)
        addEditor(caption, -1);
    for (CTNTemplateCompoundCaption* compound : m_compoundCaptions) {
        const int texts = int(compound->compoundCaptionDesc().captionItems.size());
        for (int i = 0; i < texts; ++i)
            addEditor(compound, i);
    }
    m_ui->Caption_VLayout->addStretch();
}

void CTNTemplateTimeLineWidget::clearSlots()
{
    // The lists of plain pointers are emptied before the tiles are deleted, so they do not dangle.
    // m_currentItem is a QPointer and becomes null by itself; the empty row stays for the next
    // buildSlots.
    m_clipInfos.clear();
    m_replaceableSlots.clear();
    if (m_slotRow)
        emptyLayout(m_slotRow);
    m_captions.clear();
    m_compoundCaptions.clear();
    removeCaptionEditors();
}

void CTNTemplateTimeLineWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    relayoutSlots();
}

void CTNTemplateTimeLineWidget::relayoutSlots()
{
    if (m_clipInfos.empty())
        return;
    // The clips decide the width once they need more than the visible area: 12 clips take 12 * 90
    // - 10 = 1070 pixels, while 5 take 440 and leave an area of 544 to decide. Clips without a
    // tile are counted too.
    const int width = std::max(
        m_ui->scrollArea_timeline->width(), int(m_clipInfos.size()) * (kTileWidth + kTileSpacing) - kTileSpacing);
    m_ui->ruler->setFixedWidth(width);
    m_ui->widget_timeline->setFixedWidth(width);
    const CTNTimeline* timeline = templateTimeline();
    updateRulerScale(timeline ? timeline->getMaxOutPointExceptBackgroundTrack() / 1000 : 0);
}

// The scale depends on the ruler's width, so this must follow the setFixedWidth in relayoutSlots.
// Without a timeline the duration is 0.
void CTNTemplateTimeLineWidget::updateRulerScale(std::int64_t durationMs)
{
    const STNTemplateRulerScale scale = TNTemplateRulerScale(m_ui->ruler->width(), durationMs);
    m_ui->ruler->setScale(durationMs, scale.framesPerTick, scale.pixelsPerTick, scale.pixelsPerMs);
}

void CTNTemplateTimeLineWidget::on_clipHolderItemClicked()
{
    // The tile is known only through sender(), so this slot has to be reached by a signal and not
    // by a direct call.
    auto* tile = qobject_cast<CTNTemplateClipHolderItem*>(sender());
    if (!tile)
        return;
    // Selection work is done only when the tile changes. The needle and the seek below follow each
    // click, so clicking the selected tile again brings the needle back to its start.
    if (tile != m_currentItem) {
        if (m_currentItem)
            m_currentItem->setSelected(false, false);
        // Set before updateVolumeControls, which reads the selected tile from this member.
        m_currentItem = tile;
        updateVolumeControls(tile->isFilled());
        // The signal carries pointers to these two locals, which are good only while it is being
        // delivered; a receiver that needs them longer has to copy the values.
        STNAssetItemInfo asset = tile->itemInfo();
        STNClipPlayerInfo trim { tile->trimIn(), tile->scrollValue() };
        emit CTNTemplateWidgetManager::instance()->signal_curClipHolderDuration(tile->holderDuration(), &asset, &trim);
    }
    if (!tile->clipInfo())
        return;
    CTNTemplateRuler* ruler = m_ui->ruler;
    // The clip's start is turned into a ruler position and back, so that m_currentTime is the time
    // the needle can really stand on.
    m_currentTime = ruler->positionToTime(ruler->timeToPosition(tile->clipInfo()->getClipInPoint() / 1000));
    moveNeedleToTime(m_currentTime);
    seekTemplateTimeline(m_currentTime * 1000);
    emit CTNTemplateWidgetManager::instance()->signal_updatePlayerCurTime(templateTimeline(), m_currentTime * 1000);
    // A changed value runs on_SpinboxVolumValueChanged, which moves the slider and writes the gain
    // to m_currentItem; that must already be this tile.
    m_ui->spinBox_volum->setValue(int(tile->clipInfo()->getVolumeGain() * 100));
}

std::int64_t CTNTemplateTimeLineWidget::currentSlotDuration() const
{
    return m_currentItem ? m_currentItem->holderDuration() : 0;
}

bool CTNTemplateTimeLineWidget::allFootagesFilled() const
{
    return std::all_of(m_replaceableSlots.begin(), m_replaceableSlots.end(),
        [](const CTNTemplateClipHolderItem* tile) { return tile->isFilled(); });
}

bool CTNTemplateTimeLineWidget::anyFootageFilled() const
{
    return std::any_of(m_replaceableSlots.begin(), m_replaceableSlots.end(),
        [](const CTNTemplateClipHolderItem* tile) { return tile->isFilled(); });
}

QStringList CTNTemplateTimeLineWidget::filledFilePaths() const
{
    QStringList paths;
    // The asset page knows the material, not its reversed copy.
    for (const CTNTemplateClipHolderItem* tile : m_replaceableSlots) {
        if (!tile->materialPath().isEmpty())
            paths.append(tile->materialPath());
    }
    // Two slots filled with the same material give one path.
    paths.sort();
    paths.removeDuplicates();
    return paths;
}

void CTNTemplateTimeLineWidget::on_sliderValueChanged(int nValue)
{
    // The slider never writes the gain itself: it sets the spin box, whose slot does.
    m_ui->spinBox_volum->setValue(nValue + 100);
}

void CTNTemplateTimeLineWidget::on_SpinboxVolumValueChanged(int nValue)
{
    {
        // Without the blocker the slider would call on_sliderValueChanged and set the spin box
        // again from inside its own change.
        const QSignalBlocker quiet(m_ui->slider_volum);
        m_ui->slider_volum->setValue(nValue - 100);
    }
    // 150% is stored as a gain of 1.5. With no slot selected, only the controls change.
    if (m_currentItem && m_currentItem->clipInfo())
        m_currentItem->clipInfo()->setVolumeGain(float(nValue / 100.0));
}

void CTNTemplateTimeLineWidget::updateVolumeControls(bool filled)
{
    // An image has no sound, so its slot keeps the volume controls disabled even when filled. Pass
    // true for filled only while a slot is selected, since m_currentItem is then read without a
    // check.
    const bool isImage
        = m_currentItem && CTNEngineManager::instance()->getAVFileType(m_currentItem->filePath()) == VxAVFileTypeImage;
    const bool enabled = filled && !isImage;
    m_ui->slider_volum->setEnabled(enabled);
    m_ui->spinBox_volum->setEnabled(enabled);
    // A slot filled while selected shows its clip's volume at once.
    if (enabled && m_currentItem->clipInfo())
        m_ui->spinBox_volum->setValue(int(m_currentItem->clipInfo()->getVolumeGain() * 100));
}

void CTNTemplateTimeLineWidget::on_seekTimeAfterEditCaption()
{
    // Seeks to the time already shown, so that the player gets a new frame with the edited
    // caption.
    if (CTNTimeline* timeline = templateTimeline())
        CTNEngineManager::instance()->seekTimeline(timeline, m_currentTime * 1000, 0, 18);
}

void CTNTemplateTimeLineWidget::on_captionEditClicked()
{
    const auto* editor = qobject_cast<const CTNTemplateCaptionEdit*>(sender());
    // Stays 0 when the sender is no caption editor. The rounding below turns 1234001 microseconds
    // into 1235 ms and leaves 1234000 at 1234.
    std::int64_t inPoint = 0;
    if (editor) {
        if (const auto* caption = dynamic_cast<const CTNTemplateCaption*>(editor->caption()))
            inPoint = caption->captionDesc().inPoint;
        else if (const auto* compound = dynamic_cast<const CTNTemplateCompoundCaption*>(editor->caption()))
            inPoint = compound->compoundCaptionDesc().inPoint;
    }
    // Rounded up, so that the needle lands on the caption rather than just before it.
    m_currentTime = inPoint / 1000 + (inPoint % 1000 > 0 ? 1 : 0);
    if (CTNTimeline* timeline = templateTimeline())
        CTNEngineManager::instance()->seekTimeline(timeline, m_currentTime * 1000, 0, 18);
    // The editors stand beside the timeline, so the caption's place may be scrolled out of view
    // when one is clicked.
    ensureNeedleVisible(moveNeedleToTime(m_currentTime));
}
