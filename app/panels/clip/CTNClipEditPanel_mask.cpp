// The Mask sub-page: one shape mask, the clip's user "Mask Generator", shaped by the controls here
// or on the monitor, whose region comes back through the relay.
#include "CTNClipEditPanel.h"

#include "CTNBaseItem.h"
#include "CTNClipData.h"
#include "CTNDoubleSlider.h"
#include "CTNEngineManager.h"
#include "CTNKeyFrameButton.h"
#include "CTNSpinBox.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "ITNBrowserLists.h"
#include "TNCanvasGeometry.h"
#include "TNNamedWidget_p.h"
#include "TNNeedleBoundControls.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Keeps a clip's user mask filter, the page's controls and the monitor in step. A tile creates,
// retypes or removes the mask; sliders and spin boxes change its STNMaskInfo through writeMaskInfo
// and signal the change, and onChangeMask writes the region that comes back into the filter's
// parameters. setupMaskPage has to run before initMaskList, which fills and connects its widgets.
// Two flags stop loops: m_updatingControls silences the handlers while the controls are being
// filled, and m_editIdle tells a gesture on the monitor from an edit begun here.
constexpr int kMaskGeometry = 25;
// Goes out with signalClipBoundingChange for a feather edit, so a receiver can tell it from
// kMaskGeometry, which covers place, size, rotation and rounding.
constexpr int kMaskFeather = 26;
// Has to equal the Rectangle tile's place in kMaskTiles, counted from 0.
constexpr int kRectangle = 4;
// Set on the clip with the type's number as text, while kTemplateKey is set on the mask filter
// with the type's name. The number picks the tile to select and the name picks the rows to show,
// so a change of type writes both.
const QString kMaskAttachment = QStringLiteral("mask");
const QString kTemplateKey = QStringLiteral("ZVTemplate-MaskType");

struct SMaskTile {
    const char* text;
    const char* icon;
    const char* disabledIcon;
};

const SMaskTile kMaskTiles[] = {
    { QT_TRANSLATE_NOOP("CTNClipEditPanel", "none"), ":/res/images/common/item_none.png",
        ":/res/images/common/item_none_disable.png" },
    { QT_TRANSLATE_NOOP("CTNClipEditPanel", "Line"), ":/res/images/clipEdit/line.png",
        ":/res/images/clipEdit/line_disable.png" },
    { QT_TRANSLATE_NOOP("CTNClipEditPanel", "Mirror"), ":/res/images/clipEdit/mirror.png",
        ":/res/images/clipEdit/mirror_disable.png" },
    { QT_TRANSLATE_NOOP("CTNClipEditPanel", "Round"), ":/res/images/clipEdit/round.png",
        ":/res/images/clipEdit/round_disable.png" },
    { QT_TRANSLATE_NOOP("CTNClipEditPanel", "Rectangle"), ":/res/images/clipEdit/rectangle.png",
        ":/res/images/clipEdit/rectangle_diasble.png" },
    { QT_TRANSLATE_NOOP("CTNClipEditPanel", "Star"), ":/res/images/clipEdit/star.png",
        ":/res/images/clipEdit/star_disable.png" },
    { QT_TRANSLATE_NOOP("CTNClipEditPanel", "Love"), ":/res/images/clipEdit/Love.png",
        ":/res/images/clipEdit/Love_disable.png" },
};

// The heart and the star keep their width and height equal.
bool isSquareShape(const QString& templateKey)
{
    return templateKey == QLatin1String("ZVTemplate-MaskType-Heart")
        || templateKey == QLatin1String("ZVTemplate-MaskType-Star");
}

// One row under the mask tiles: its label, then its controls.
QWidget* maskRow(const char* name, const char* text, std::initializer_list<QWidget*> controls, QWidget* parent)
{
    // The name matters beyond styling: showMaskControls finds the rows for size and rounding by
    // it.
    auto* row = namedWidget<QWidget>(name, parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(CTNClipEditPanel::tr(text), row);
    caption->setFixedWidth(60);
    layout->addWidget(caption);
    // The equal stretch shares the width left by the caption, so two spin boxes get half each and
    // a single slider gets the whole.
    for (QWidget* control : controls) {
        control->setParent(row);
        layout->addWidget(control, 1);
    }
    return row;
}

} // namespace

QWidget* CTNClipEditPanel::setupMaskPage()
{
    // Created without a parent, so the caller has to take ownership of the returned page.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageFrame_Mask"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(15, 15, 20, 0);
    layout->setSpacing(15);
    layout->setAlignment(Qt::AlignTop);
    auto* checkBox = namedWidget<QWidget>("mask_checkBox", page);
    checkBox->hide();
    m_maskNeedleNote = TNNeedleBoundControls::createNote("label_maskNeedleNote", page);
    layout->addWidget(m_maskNeedleNote);
    // Without browser lists a plain list stands in, so the calls on m_maskList below still have a
    // widget to work on.
    m_maskList = browserLists() ? browserLists()->createTileList(page) : namedWidget<QListWidget>("", page);
    m_maskList->setObjectName(QStringLiteral("listWidget_Mask"));
    m_maskList->setMinimumHeight(220);
    // The tiles sit on the panel's own dark ground.
    m_maskList->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"));
    layout->addWidget(m_maskList);

    // One container for the adjustment rows, so that a clip without a mask can hide them together.
    m_maskAdjust = namedWidget<QWidget>("widget_maskAdjust", page);
    auto* rows = new QVBoxLayout(m_maskAdjust);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(15);
    m_spinMaskX = namedWidget<CTNSpinBox>("spinbox_X_mask", m_maskAdjust);
    m_spinMaskY = namedWidget<CTNSpinBox>("spinbox_Y_mask", m_maskAdjust);
    m_spinMaskW = namedWidget<CTNSpinBox>("spinbox_W_mask", m_maskAdjust);
    m_spinMaskH = namedWidget<CTNSpinBox>("spinbox_H_mask", m_maskAdjust);
    for (CTNSpinBox* box : { m_spinMaskX, m_spinMaskY, m_spinMaskW, m_spinMaskH }) {
        box->setMinimumWidth(70);
        box->setAlignment(Qt::AlignCenter);
        // Positions are offsets from the centre and can be negative; QSpinBox's default range of 0
        // to 99 would clamp them.
        box->setRange(-10000, 10000);
    }
    m_sliderMaskRotation = namedWidget<CTNDoubleSlider>("slider_rotation_mask", m_maskAdjust);
    m_sliderMaskRound = namedWidget<CTNDoubleSlider>("slider_round_mask", m_maskAdjust);
    m_sliderMaskFeather = namedWidget<CTNDoubleSlider>("slider_eclosion_mask", m_maskAdjust);
    rows->addWidget(maskRow("mask_pos_widget", QT_TR_NOOP("Position"), { m_spinMaskX, m_spinMaskY }, m_maskAdjust));
    rows->addWidget(maskRow("mask_scale_widget", QT_TR_NOOP("Size"), { m_spinMaskW, m_spinMaskH }, m_maskAdjust));
    rows->addWidget(maskRow("mask_roration_widget", QT_TR_NOOP("Rotation"), { m_sliderMaskRotation }, m_maskAdjust));
    rows->addWidget(maskRow("mask_round_widget", QT_TR_NOOP("Rounding"), { m_sliderMaskRound }, m_maskAdjust));
    rows->addWidget(maskRow("mask_eclosion_widget", QT_TR_NOOP("Feather"), { m_sliderMaskFeather }, m_maskAdjust));
    // Registered for the relay's keyframe lights, never shown: the monitor's gestures keyframe.
    m_btnKeyFrameMask = namedWidget<CTNKeyFrameButton>("btn_keyframe_mask", m_maskAdjust);
    m_btnKeyFrameFeather = namedWidget<CTNKeyFrameButton>("btn_keyframe_eclosion", m_maskAdjust);
    for (CTNKeyFrameButton* button : { m_btnKeyFrameMask, m_btnKeyFrameFeather })
        button->hide();
    layout->addWidget(m_maskAdjust);
    layout->addStretch();
    return page;
}

void CTNClipEditPanel::initMaskList()
{
    int type = 0;
    for (const SMaskTile& tile : kMaskTiles) {
        STNAssetItemInfo info;
        info.type = ITEM_OPTION;
        info.fileName = tr(tile.text);
        info.cover = QPixmap(QLatin1String(tile.icon));
        info.secondCover = QPixmap(QLatin1String(tile.disabledIcon));
        info.maskPreset = true;
        CTNBaseItem* item
            = browserLists() ? browserLists()->addIconItem(m_maskList, QSize(65, 85), info, true, false) : nullptr;
        if (!item)
            return;
        // The type travels on the tile itself: the click handler reads it from sender(), and
        // refreshMaskPage finds the tile to select by it.
        item->setProperty("mask", type);
        if (type == 0)
            m_maskNoneTile = item;
        connect(item, &CTNBaseItem::itemClicked, this, &CTNClipEditPanel::onMaskFxitemClicked);
        ++type;
    }
    m_maskList->setSpacing(20);
    m_maskList->setGridSize(QSize(82, 100));

    // The ranges are set before the signals are connected, so a value clamped here does not reach
    // the handlers. Feather's 0 to 100 stands for 0 to 1000 in the mask info.
    m_sliderMaskRotation->setRange(0, 360);
    m_sliderMaskRound->setRange(0, 50);
    m_sliderMaskFeather->setRange(0, 100);
    // Rotation and rounding are part of the region, so they share its parameter name; feather has
    // a parameter of its own.
    for (auto [slider, param] : { std::pair(m_sliderMaskRotation, "Region Info"),
             std::pair(m_sliderMaskRound, "Region Info"), std::pair(m_sliderMaskFeather, "Feather Width") }) {
        slider->setProperty("fxName", QLatin1String(param));
        // Press and release enclose the value changes of a drag, so the whole drag belongs to one
        // edit.
        connect(slider, &CTNDoubleSlider::sliderMousePress, this, &CTNClipEditPanel::on_mouseBtnPress);
        connect(slider, &CTNDoubleSlider::valueChanged, this, &CTNClipEditPanel::onMaskSliderChange);
        connect(slider, &CTNDoubleSlider::sliderMouseRelease, this, &CTNClipEditPanel::on_mouseBtnRelease);
    }
    for (CTNSpinBox* box : { m_spinMaskX, m_spinMaskY, m_spinMaskW, m_spinMaskH }) {
        box->setProperty("fxName", QStringLiteral("Region Info"));
        connect(box, &CTNSpinBox::startTracking, this, &CTNClipEditPanel::on_mouseBtnPress);
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &CTNClipEditPanel::onMaskSpinBoxChange);
        connect(box, &CTNSpinBox::endTracking, this, &CTNClipEditPanel::on_mouseBtnRelease);
    }
    m_btnKeyFrameMask->setParamId(QStringLiteral("Region Info"));
    m_btnKeyFrameFeather->setParamId(QStringLiteral("Feather Width"));
    // The name registered with the relay has to match the button's own parameter id.
    m_relay->registerKeyFrameButton(QStringLiteral("Region Info"), m_btnKeyFrameMask);
    m_relay->registerKeyFrameButton(QStringLiteral("Feather Width"), m_btnKeyFrameFeather);
    connect(m_relay, &CTNEditPanelWidgetManager::signalChangeMask, this, &CTNClipEditPanel::onChangeMask);
    connect(m_relay, &CTNEditPanelWidgetManager::signalMaskChangeEnd, this, &CTNClipEditPanel::onChangeMaskEnd);
    m_maskAdjust->hide();
}

void CTNClipEditPanel::onMaskFxitemClicked()
{
    auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip());
    if (!clip || !sender())
        return;
    // Opens the edit before anything on the clip changes. The early exits further down set
    // m_editIdle back themselves because they skip on_mouseBtnRelease; left false, it would keep
    // onChangeMask from updating the controls on later monitor gestures.
    on_mouseBtnPress();
    m_maskType = sender()->property("mask").toInt();
    if (m_maskType != 0) {
        CTNVideoClipFilter* mask = CTNEngineManager::getOrCreateUserMaskFilter(clip);
        if (!mask) {
            m_editIdle = true;
            return;
        }
        // A region at the current time means the mask already has a shape, which is then retyped;
        // no region means it starts from fresh values.
        const auto region
            = CTNEngineManager::getMaskRegionInfo(QStringLiteral("Region Info"), mask, m_relay->keyFrameTime());
        STNMaskInfo info = mask->getMaskInfo();
        if (region) {
            // Clicking the tile of the current shape changes nothing, so its keyframes survive.
            if (info.type == m_maskType) {
                m_editIdle = true;
                return;
            }
            // Just the type is replaced. Going from Rectangle (4) to Star (5) keeps the centre,
            // rotation and feather, but the keyframes go, since they would bring back regions of
            // the old shape. Without them onChangeMask writes plain values.
            info.type = m_maskType;
            mask->removeAllKeyframes("Region Info");
            mask->removeAllKeyframes("Feather Width");
        } else {
            info = STNMaskInfo::fresh(m_maskType);
        }
        // Stored before updateMaskControls runs, because that reads the info back from the mask.
        mask->setMaskInfo(info);
        clip->setAttachment(kMaskAttachment, QString::number(m_maskType));
        mask->setAttachment(kTemplateKey, CTNEngineManager::getMaskTypeName(m_maskType));
        showMaskControls(m_maskType);
        m_maskAdjust->show();
        updateMaskControls();
    } else {
        if (CTNVideoClipFilter* mask = CTNEngineManager::getUserMaskFilter(clip)) {
            // Removal goes by index, so the filter is located by pointer in the raw list. The loop
            // stops at once, as the later indexes have shifted.
            for (int index = 0; index < clip->getRawFxCount(); ++index)
                if (clip->getRawFxByIndex(index) == mask) {
                    clip->removeRawFx(index);
                    break;
                }
        }
        // Zero is the none tile's number, so refreshMaskPage will select that tile for this clip.
        clip->setAttachment(kMaskAttachment, QString::number(0));
        emit signalBaseChange();
        m_maskAdjust->hide();
    }
    // The flag is true for a choice made here; refreshMaskPage sends false when it just shows the
    // clip's existing mask.
    emit m_relay->signalMaskchange(m_maskType, true);
    // The monitor has placed the new shape by now: its size and place, not the zeros of a shape
    // not yet drawn.
    if (m_maskType != 0)
        updateMaskControls();
    // A change of type or a removal may have taken keyframes away, so the relay is told to look
    // again.
    emit m_relay->signalKeyFrameChange();
    on_mouseBtnRelease();
}

void CTNClipEditPanel::updateMaskControls()
{
    auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip());
    CTNVideoClipFilter* mask = clip ? CTNEngineManager::getUserMaskFilter(clip) : nullptr;
    if (!mask)
        return;
    // The old state is restored at the end instead of false, so a nested call does not switch the
    // handlers back on for an outer one.
    const bool wasUpdating = m_updatingControls;
    // setValue emits valueChanged. Without the flag the handlers would write the truncated numbers
    // straight back into the mask, one field at a time.
    m_updatingControls = true;
    const STNMaskInfo info = mask->getMaskInfo();
    m_sliderMaskFeather->setValue(info.feather() / 10);
    m_sliderMaskRound->setValue(info.roundRadius);
    m_sliderMaskRotation->setValue(info.rotation);
    // The centre runs from -1 to 1 across the source, so one unit is half its width: at 1920 wide,
    // 0.5 shows as 480. onMaskSpinBoxChange does the reverse, 480 / 1920 * 2 = 0.5.
    m_spinMaskX->setValue(int(m_sourceSize.width() * info.centre.x() * 0.5));
    m_spinMaskY->setValue(int(m_sourceSize.height() * info.centre.y() * 0.5));
    // Width and height are fractions of the full source size, so there is no halving: 0.5 of 1080
    // shows as 540.
    m_spinMaskH->setValue(int(m_sourceSize.height() * info.height));
    m_spinMaskW->setValue(int(m_sourceSize.width() * info.width));
    m_updatingControls = wasUpdating;
}

void CTNClipEditPanel::showMaskControls(int type)
{
    const auto showRow = [this](const char* name, bool shown) {
        m_maskAdjust->findChild<QWidget*>(QLatin1String(name))->setVisible(shown);
    };
    // Line and Mirror get no size row, and rounding belongs to the rectangle alone. Round (3), for
    // instance, shows size but not rounding.
    const bool line = type == 1 || type == 2;
    showRow("mask_scale_widget", !line);
    showRow("mask_round_widget", type == kRectangle);
}

void CTNClipEditPanel::updateMaskPage(CTNVideoClip* clip)
{
    CTNVideoClipFilter* mask = CTNEngineManager::getUserMaskFilter(clip);
    const QString key = mask ? mask->getAttachment(kTemplateKey) : QString();
    // Decided before the early return, so moving to a clip without a mask hides the rows of the
    // previous one. A mask without the template name keeps them hidden too.
    m_maskAdjust->setVisible(!key.isEmpty());
    if (!mask)
        return;
    updateMaskControls();
    m_maskType = CTNEngineManager::getMaskTypeByName(key);
    showMaskControls(m_maskType);
}

void CTNClipEditPanel::refreshMaskPage()
{
    auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip());
    if (!clip)
        return;
    // Must come before updateMaskPage, which converts to pixels with this size; otherwise the
    // boxes would be scaled by the previous clip's media.
    m_sourceSize = TNCanvasGeometry::getMediaSize(m_engine, clip->getFilePath());
    updateMaskPage(clip);
    // A clip that has no such attachment gives an empty text, which toInt turns into 0, the none
    // tile.
    const int type = clip->getAttachment(kMaskAttachment).toInt();
    for (int row = 0; row < m_maskList->count(); ++row) {
        auto* tile = qobject_cast<CTNBaseItem*>(m_maskList->itemWidget(m_maskList->item(row)));
        if (tile && tile->property("mask").toInt() == type) {
            // Needs no null test: tiles exist in the list just when browser lists created them.
            browserLists()->setSelectedItemWidget(m_maskList, tile);
            // Remembered for on_btn_Reversal_clicked, which puts it back into m_maskType.
            m_maskTypeBefore = type;
            emit m_relay->signalMaskchange(m_maskTypeBefore, false);
            return;
        }
    }
}

// Returns null while the controls are being filled, as well as for a missing clip or mask, so one
// test in a handler covers these cases. The clip pointer is written either way.
CTNVideoClipFilter* CTNClipEditPanel::editedMask(CTNVideoClip** clip) const
{
    *clip = m_updatingControls ? nullptr : qobject_cast<CTNVideoClip*>(currentEditClip());
    return *clip ? CTNEngineManager::getUserMaskFilter(*clip) : nullptr;
}

void CTNClipEditPanel::writeMaskInfo(
    CTNVideoClip* clip, CTNVideoClipFilter* mask, const STNMaskInfo& info, int editOperation)
{
    // Stored before the signal goes out, so a receiver that asks the mask for its info gets the
    // new values.
    mask->setMaskInfo(info);
    m_editOperation = editOperation;
    emit signalClipBoundingChange(clip, m_editOperation);
}

void CTNClipEditPanel::onMaskSliderChange(double value)
{
    CTNVideoClip* clip = nullptr;
    CTNVideoClipFilter* mask = editedMask(&clip);
    if (!mask)
        return;
    STNMaskInfo info = mask->getMaskInfo();
    if (sender() == m_sliderMaskFeather) {
        // The slider's 25 is stored as 250, the reverse of the division in updateMaskControls.
        info.setFeather(float(value * 10));
        writeMaskInfo(clip, mask, info, kMaskFeather);
        return;
    }
    if (sender() == m_sliderMaskRound)
        info.roundRadius = float(value);
    else if (sender() == m_sliderMaskRotation)
        info.rotation = float(value);
    writeMaskInfo(clip, mask, info, kMaskGeometry);
}

void CTNClipEditPanel::onMaskSpinBoxChange(int value)
{
    CTNVideoClip* clip = nullptr;
    CTNVideoClipFilter* mask = editedMask(&clip);
    // An empty source size would mean dividing by zero below.
    if (!mask || m_sourceSize.isEmpty())
        return;
    STNMaskInfo info = mask->getMaskInfo();
    const double width = m_sourceSize.width();
    const double height = m_sourceSize.height();
    const bool square = isSquareShape(mask->getAttachment(kTemplateKey));
    if (sender() == m_spinMaskX) {
        info.centre.setX(value / width * 2);
    } else if (sender() == m_spinMaskY) {
        info.centre.setY(value / height * 2);
    } else if (sender() == m_spinMaskH) {
        info.height = float(value / height);
        // Equal sides are equal in pixels, not in fractions: 540 on a 1920 by 1080 source gives a
        // height of 0.5 and a width of 0.28125.
        if (square) {
            info.width = float(value / width);
            // Written before the other box is set, since setValue runs this handler again at once
            // and it starts from the stored info.
            writeMaskInfo(clip, mask, info, kMaskGeometry);
            // Its own handler writes the same again.
            m_spinMaskW->setValue(value);
            return;
        }
    } else if (sender() == m_spinMaskW) {
        info.width = float(value / width);
        if (square) {
            info.height = float(value / height);
            writeMaskInfo(clip, mask, info, kMaskGeometry);
            // The two boxes do not call each other forever: the second one sets the first to the
            // number it already holds, and QSpinBox emits nothing for an unchanged value.
            m_spinMaskH->setValue(value);
            return;
        }
    }
    writeMaskInfo(clip, mask, info, kMaskGeometry);
}

void CTNClipEditPanel::onChangeMask(
    CTNFilter* mask, CVxMaskGeneratorRegionInfo* maskRegionInfo, float featherWidth, bool breverse)
{
    if (!mask || !maskRegionInfo)
        return;
    // Compared before the new width is written, after which no difference would be left to see.
    // The cast puts both sides in float precision.
    const bool featherChanged = featherWidth != float(mask->getFloatVal("Feather Width"));
    const bool inverse = mask->getBoolVal("Inverse Region");
    // breverse is a request to flip, not the wanted state: true turns the current flag over, so
    // two such calls restore it, and false leaves it alone.
    mask->setBoolVal("Inverse Region", breverse ? !inverse : inverse);
    mask->setBoolVal("Keep RGB", true);
    mask->setStringVal("Coordinate System", QStringLiteral("ndc"));
    const std::int64_t time = m_relay->keyFrameTime();
    // An empty region leaves the stored feather as it was, though the region itself is still
    // written below.
    if (!maskRegionInfo->isEmpty()) {
        if (mask->hasKeyframes("Feather Width"))
            mask->setFloatValAtTime("Feather Width", featherWidth, time);
        else
            mask->setFloatVal("Feather Width", featherWidth);
    }
    // A keyframed parameter is written at the relay's time, one without keyframes as a single
    // plain value. The same choice is made for feather above.
    if (mask->hasKeyframes("Region Info"))
        mask->setArbDataValAtTime("Region Info", maskRegionInfo, time);
    else
        mask->setArbDataVal("Region Info", maskRegionInfo);
    // During an edit from this page the controls are the source of the change, and filling them
    // again would put truncated values under the user's hand.
    if (!m_editIdle)
        return;
    // A gesture on the monitor: the controls follow, and a keyframed parameter shows its light.
    updateMaskControls();
    // One light is set per call, and feather takes precedence when both it and the region changed.
    const char* param = featherChanged ? "Feather Width" : "Region Info";
    if (mask->hasKeyframes(param))
        (featherChanged ? m_btnKeyFrameFeather : m_btnKeyFrameMask)->setState(true);
}

void CTNClipEditPanel::onChangeMaskEnd(bool isFeatherChange)
{
    // Can run before the clip is tested, because it returns by itself when there is no mask.
    updateMaskControls();
    auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip());
    CTNVideoClipFilter* mask = clip ? CTNEngineManager::getUserMaskFilter(clip) : nullptr;
    if (!mask)
        return;
    if (isFeatherChange && mask->hasKeyframes("Feather Width"))
        m_btnKeyFrameFeather->setState(true);
    if (!isFeatherChange && mask->hasKeyframes("Region Info"))
        m_btnKeyFrameMask->setState(true);
}

void CTNClipEditPanel::on_btn_Reversal_clicked()
{
    // Opening the edit first leaves the controls untouched when the answer reaches onChangeMask,
    // provided the press clears m_editIdle; inverting alters neither size nor place.
    on_mouseBtnPress();
    // The monitor answers inside this edit with the inverted region.
    m_maskType = m_maskTypeBefore;
    emit signalMaskReverse();
    on_mouseBtnRelease();
}
