/*
 * Edits one timeline sticker: position, zoom, rotation, mirroring and sound on one page, its in,
 * out and loop animations on the other. The first setSticker call builds the lists and fixed
 * connections; each call with a sticker then fills the controls while their change signals are
 * disconnected, so showing a value is not taken for an edit. After that a control's handler writes
 * to the sticker and emits a change signal, while changes made in the preview arrive through the
 * FromPreview methods with the controls' signals blocked. For undo, m_beforeData is taken before a
 * gesture and m_afterData after it, and generateBaseFxCmd turns a differing pair into one command.
 */
#include "CTNStickerEditPanel.h"

#include "CTNBaseItem.h"
#include "CTNClipData.h"
#include "CTNCmdClipEditBaseFx.h"
#include "CTNCmdKeyFrame.h"
#include "CTNCommandManager.h"
#include "CTNDoubleSlider.h"
#include "CTNEngineManager.h"
#include "CTNIntSlider.h"
#include "CTNKeyFrameButton.h"
#include "CTNSpinBox.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CVxMessageLogger.h"
#include "ITNBrowserLists.h"
#include "TNAnimationStack_p.h"
#include "TNItemTransform_p.h"
#include "TNKeyFrameSlots.h"
#include "TNNamedWidget_p.h"
#include "TNSelectedClipCopy.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Tells the panel manager which kind of object a call is about. It has the same value as
// kOutAnimation, but the two go to different places and must not be swapped.
constexpr int kStickerKind = 9;
// The three animation codes go into m_animationType and out with signalStickterAnimationChange.
// The three codes after them go into m_editOperation, out with signalStickerChange and into the
// undo command.
constexpr int kInAnimation = 8;
constexpr int kOutAnimation = 9;
constexpr int kLoopAnimation = 10;
constexpr int kRotate = 14;
constexpr int kMove = 15;
constexpr int kZoom = 16;
const char* const kRotation = "Sticker RotZ";
const char* const kScale = "Sticker Scale";
// Despite the X in its name, this parameter carries both coordinates: it is written with
// positionParam(x, y), and both spin boxes are bound to it.
const char* const kPosition = "Sticker TransX";

// The button group is exclusive by default, so checking one title button unchecks the other.
QToolButton* createTitleButton(QWidget* parent, const QString& text, QButtonGroup* group)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("btn_12px"));
    button->setText(text);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Wide enough for its text in any language.
    button->setMinimumWidth(88);
    button->setFixedHeight(40);
    group->addButton(button);
    return button;
}

QLabel* stickerLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // As wide as its text, however narrow the panel.
    label->setMinimumHeight(20);
    return label;
}

CTNKeyFrameButton* keyFrameButton(const char* name, QWidget* parent)
{
    auto* button = namedWidget<CTNKeyFrameButton>(name, parent);
    button->setFixedSize(15, 18);
    button->setStyleSheet(QStringLiteral("background-color: transparent;"));
    return button;
}

// A downloaded package is named after its id.
bool isPackageOf(const CTNBaseItem& tile, const QString& id)
{
    // An empty id must match nothing: a tile without a file path has an empty base name too and
    // would otherwise count as the package. completeBaseName cuts only after the last dot, so
    // "pack.2.zip" is compared as "pack.2".
    return !id.isEmpty()
        && QFileInfo(tile.itemInfo().filePath).completeBaseName().compare(id, Qt::CaseInsensitive) == 0;
}

} // namespace

CTNStickerEditPanel::CTNStickerEditPanel(QWidget* parent)
    : QFrame(parent)
{
    setupUi();
    setFocusPolicy(Qt::WheelFocus);
    QMetaObject::connectSlotsByName(this);
}

CTNStickerEditPanel::~CTNStickerEditPanel() = default;

void CTNStickerEditPanel::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CTNStickerEditPanel"));
    resize(404, 370);
    setWindowTitle(tr("Frame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* title = namedWidget<QWidget>("widgetEditTitle", this);
    title->setFixedHeight(40);
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(6);
    m_titleGroup = new QButtonGroup(this);
    m_propertyTabButton = createTitleButton(title, tr("StickerProperty"), m_titleGroup);
    m_animationTabButton = createTitleButton(title, tr("Animation"), m_titleGroup);
    titleRow->addWidget(m_propertyTabButton);
    titleRow->addWidget(m_animationTabButton);
    titleRow->addStretch();
    layout->addWidget(title);
    auto* container = namedWidget<QWidget>("widget_container", this);
    auto* containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(0, 20, 0, 0);
    m_stack = namedWidget<QStackedWidget>("stackedWidget", container);
    m_pageEdit = setupEditPage();
    m_pageAnimation = setupAnimationPage();
    m_stack->addWidget(m_pageEdit);
    m_stack->addWidget(m_pageAnimation);
    // Only the state before initialise, which clicks the property tab and so moves the stack to
    // the edit page.
    m_stack->setCurrentWidget(m_pageAnimation);
    containerLayout->addWidget(m_stack);
    layout->addWidget(container, 1);
}

QWidget* CTNStickerEditPanel::setupEditPage()
{
    // Created without a parent; the stack takes ownership when setupUi adds the page.
    auto* page = namedWidget<QWidget>("pageSticker_Edit", nullptr);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(30, 0, 20, 0);
    layout->setSpacing(30);
    m_frameBase = namedWidget<QFrame>("frame_stickerBase", page);
    auto* grid = new QGridLayout(m_frameBase);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(30);
    auto* position = namedWidget<QWidget>("widget_position", m_frameBase);
    position->setMinimumHeight(24);
    auto* positionRow = new QHBoxLayout(position);
    positionRow->setContentsMargins(10, 0, 5, 0);
    m_labelX = stickerLabel("label_X", tr("X"), position);
    m_spinX = namedWidget<CTNSpinBox>("spinbox_X", position);
    auto* cut = namedWidget<QFrame>("pos_cutline", position);
    cut->setFixedSize(1, 20);
    cut->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255,50);"));
    m_labelY = stickerLabel("label_Y", tr("Y"), position);
    m_spinY = namedWidget<CTNSpinBox>("spinbox_Y", position);
    for (CTNSpinBox* box : { m_spinX, m_spinY }) {
        box->setMinimumWidth(56);
        box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(QStringLiteral("background-color: transparent;"));
    }
    for (QWidget* widget : std::initializer_list<QWidget*> { m_labelX, m_spinX, cut, m_labelY, m_spinY })
        positionRow->addWidget(widget);
    m_btnKeyFrameTransform = keyFrameButton("btn_keyFrame_transform", m_frameBase);
    m_sliderZoom = namedWidget<CTNIntSlider>("slider_StickerZoom", m_frameBase);
    m_btnKeyFrameScale = keyFrameButton("btn_keyFrame_scale", m_frameBase);
    m_sliderRotate = namedWidget<CTNIntSlider>("slider_StickerRotate", m_frameBase);
    m_btnKeyFrameRotation = keyFrameButton("btn_keyFrame_rotation", m_frameBase);
    grid->addWidget(stickerLabel("label_20", tr("Pos"), m_frameBase), 0, 0);
    grid->addWidget(position, 0, 1);
    grid->addWidget(m_btnKeyFrameTransform, 0, 2);
    grid->addWidget(stickerLabel("label_24", tr("Zoom"), m_frameBase), 1, 0);
    grid->addWidget(m_sliderZoom, 1, 1);
    grid->addWidget(m_btnKeyFrameScale, 1, 2);
    grid->addWidget(stickerLabel("label_23", tr("Rotate"), m_frameBase), 2, 0);
    grid->addWidget(m_sliderRotate, 2, 1);
    grid->addWidget(m_btnKeyFrameRotation, 2, 2);
    layout->addWidget(m_frameBase);
    auto* toggles = new QHBoxLayout;
    toggles->setSpacing(40);
    m_btnReverse = namedWidget<QPushButton>("btn_stickerreverse", page);
    m_btnReverse->setText(tr("Mirror"));
    m_btnReverse->setMinimumSize(72, 28);
    // A radio button that is alone under its parent can be switched off by a click. A second one
    // on this page would make the two exclusive, and this one could then no longer be unchecked
    // that way.
    m_btnVoice = namedWidget<QRadioButton>("btn_stickervoice", page);
    m_btnVoice->setText(tr("Sound"));
    toggles->addWidget(m_btnReverse);
    toggles->addWidget(m_btnVoice);
    toggles->addStretch();
    layout->addLayout(toggles);
    layout->addStretch();
    return page;
}

QWidget* CTNStickerEditPanel::setupAnimationPage()
{
    auto* page = namedWidget<QWidget>("pageSticker_Animation", nullptr);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tabs = new QHBoxLayout;
    tabs->setContentsMargins(20, 0, 20, 0);
    tabs->setSpacing(0);
    m_btnAnimationIn = namedWidget<QPushButton>("btnAnimation_In", page);
    m_btnAnimationIn->setText(tr("AnimationIn"));
    m_btnAnimationOut = namedWidget<QPushButton>("btnAnimation_Out", page);
    m_btnAnimationOut->setText(tr("AnimationOut"));
    m_btnAnimationLoop = namedWidget<QPushButton>("btnAnimation_Loop", page);
    m_btnAnimationLoop->setText(tr("AnimationLoop"));
    for (QPushButton* button : { m_btnAnimationIn, m_btnAnimationOut, m_btnAnimationLoop }) {
        button->setCheckable(true);
        button->setFlat(true);
        button->setMinimumHeight(28);
        tabs->addWidget(button);
    }
    layout->addLayout(tabs);
    // Fills in the three page pointers, in the order in, loop, out, which differs from the order
    // of the tabs. initAnimationLists needs them later as the parents of its lists.
    m_animationStack = animationStack(page, m_pageAnimationIn, m_pageAnimationLoop, m_pageAnimationOut);
    layout->addWidget(m_animationStack, 1);
    // One time row below the stack serves all three animation pages; updateAnimationPage reloads
    // it for the page on show.
    m_widgetAnimationTime = namedWidget<QWidget>("widget_animationTime", page);
    m_widgetAnimationTime->setFixedHeight(44);
    auto* timeRow = new QHBoxLayout(m_widgetAnimationTime);
    timeRow->setContentsMargins(15, 0, 15, 0);
    timeRow->addWidget(stickerLabel("label_4", tr("AnimationTime"), m_widgetAnimationTime));
    m_sliderAnimationTime = namedWidget<CTNDoubleSlider>("slider_animationTime", m_widgetAnimationTime);
    m_sliderAnimationTime->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    timeRow->addWidget(m_sliderAnimationTime);
    layout->addWidget(m_widgetAnimationTime);
    return page;
}

// False until the end of initialise, so clicks and list callbacks that arrive during the set-up
// leave the sticker alone. The handlers that write to the sticker check this first.
bool CTNStickerEditPanel::isStickerValid() const
{
    return m_sticker && m_initialised;
}

// A null sticker still triggers the one-time set-up, then leaves the controls with their last
// values; their handlers do nothing until a sticker is set again.
void CTNStickerEditPanel::setSticker(CTNTimelineSticker* sticker)
{
    m_sticker = sticker;
    if (!m_initialised)
        initialise();
    if (!m_sticker)
        return;
    // The controls are filled between disconnecting and reconnecting. Otherwise each value shown
    // would come back through a handler, be written to the sticker and be announced as a change.
    disconnectControls();
    updateStickerControls();
    updateAnimationPage();
    connectControls();
}

// Runs once, from the first setSticker. The connections made here stay for the life of the panel,
// unlike those that connectControls and disconnectControls handle for each sticker.
void CTNStickerEditPanel::initialise()
{
    m_panelManager = CTNEditPanelWidgetManager::getInstance();
    TNKeyFrameSlots::bindKeyFrameRow(this,
        { { m_sliderRotate, kRotation }, { m_sliderZoom, kScale }, { m_spinX, kPosition }, { m_spinY, kPosition } },
        { { m_btnKeyFrameTransform, kPosition }, { m_btnKeyFrameRotation, kRotation }, { m_btnKeyFrameScale, kScale } },
        &CTNStickerEditPanel::onAddKeyFrame);
    for (CTNIntSlider* slider : { m_sliderRotate, m_sliderZoom }) {
        connect(slider, &CTNIntSlider::sliderMousePress, this, &CTNStickerEditPanel::onMouseBtnPress);
        connect(slider, &CTNIntSlider::sliderMouseRelease, this, &CTNStickerEditPanel::onMouseBtnRelease);
    }
    connect(m_titleGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNStickerEditPanel::on_btnClicked);
    // The click comes after the connection above, so on_btnClicked really switches the page.
    // m_animationGroup is still null here, but the property tab does not use it.
    m_propertyTabButton->click();
    initAnimationLists();
    m_animationGroup = new QButtonGroup(this);
    for (QPushButton* button : { m_btnAnimationIn, m_btnAnimationOut, m_btnAnimationLoop })
        m_animationGroup->addButton(button);
    connect(m_animationGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNStickerEditPanel::on_animationBtnClicked);
    // Selects the In page. The edit page is in front at this point, so the list is not visible and
    // no refresh is asked for; that happens when the animation tab is opened.
    m_btnAnimationIn->click();
    m_sliderRotate->setValue(0);
    m_sliderRotate->setRange(0, 360);
    m_sliderRotate->setSuffix(tr("du"));
    m_sliderZoom->setValue(100);
    m_sliderZoom->setRange(1, 500);
    m_sliderZoom->setSuffix(QStringLiteral("%"));
    for (CTNSpinBox* box : { m_spinX, m_spinY })
        box->setRange(-9999, 9999);
    m_btnReverse->setCheckable(true);
    m_btnVoice->setCheckable(true);
    // Set last, because the clicks above already reach updateAnimationPage, which must return
    // early until everything it uses exists.
    m_initialised = true;
}

void CTNStickerEditPanel::initAnimationLists()
{
    const auto createAnimationList = [this](ETNMaterialListType kind, QWidget* page) -> QWidget* {
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(15, 0, 15, 0);
        // Without browser lists the page stays empty and its list pointer null, which the users of
        // these pointers check for.
        if (!browserLists())
            return nullptr;
        // The tiles may arrive after the sticker was shown, so the page is updated again once they
        // are loaded, to select the tile of the current animation.
        const auto onLoaded = [this] {
            if (isStickerValid())
                updateAnimationPage();
        };
        QWidget* list = browserLists()->createMaterialList(
            kind, page, [this, kind](const STNAssetItemInfo& info) { onApplyCaption(kind, info); }, onLoaded, true);
        list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"));
        layout->addWidget(list);
        return list;
    };
    m_inAnimationList = createAnimationList(MaterialListStickerInAnimation, m_pageAnimationIn);
    m_outAnimationList = createAnimationList(MaterialListStickerOutAnimation, m_pageAnimationOut);
    m_loopAnimationList = createAnimationList(MaterialListStickerLoopAnimation, m_pageAnimationLoop);
}

// disconnectControls leaves the spin boxes' tracking signals connected, so this runs over existing
// connections on every new sticker. UniqueConnection refuses the duplicates; without it
// onMouseBtnPress and onMouseBtnRelease would run several times for one drag.
void CTNStickerEditPanel::connectControls()
{
    for (CTNIntSlider* slider : { m_sliderRotate, m_sliderZoom })
        connect(
            slider, &CTNIntSlider::valueChanged, this, &CTNStickerEditPanel::onSliderValueChange, Qt::UniqueConnection);
    for (CTNSpinBox* box : { m_spinX, m_spinY }) {
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &CTNStickerEditPanel::onSpinboxValueChange,
            Qt::UniqueConnection);
        connect(box, &CTNSpinBox::startTracking, this, &CTNStickerEditPanel::onMouseBtnPress, Qt::UniqueConnection);
        connect(box, &CTNSpinBox::endTracking, this, &CTNStickerEditPanel::onMouseBtnRelease, Qt::UniqueConnection);
    }
    connect(m_sliderAnimationTime, &CTNDoubleSlider::sliderMousePress, this, &CTNStickerEditPanel::onMouseBtnPress,
        Qt::UniqueConnection);
    connect(m_sliderAnimationTime, &CTNDoubleSlider::sliderMouseRelease, this, &CTNStickerEditPanel::onMouseBtnRelease,
        Qt::UniqueConnection);
    connect(m_sliderAnimationTime, &CTNDoubleSlider::valueChanged, this, &CTNStickerEditPanel::onSliderAnimationTime,
        Qt::UniqueConnection);
}

void CTNStickerEditPanel::disconnectControls()
{
    // Drops all of this slider's connections to the panel, press and release included;
    // connectControls restores all three.
    disconnect(m_sliderAnimationTime, nullptr, this, nullptr);
    for (CTNIntSlider* slider : { m_sliderRotate, m_sliderZoom })
        disconnect(slider, &CTNIntSlider::valueChanged, this, &CTNStickerEditPanel::onSliderValueChange);
    for (CTNSpinBox* box : { m_spinX, m_spinY })
        disconnect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &CTNStickerEditPanel::onSpinboxValueChange);
}

void CTNStickerEditPanel::updateTransformFromKeyframes()
{
    if (!isStickerValid())
        return;
    // The needle-time flag lives in the shared manager, so it is raised for this one read and
    // lowered straight after. It ends up off whatever it was before, and a return added in between
    // would leave it on for other users.
    m_panelManager->setUseNeedleTime(true);
    showItemTransform(m_panelManager, kStickerKind, m_sticker, m_sliderRotate, m_sliderZoom, m_spinX, m_spinY);
    m_panelManager->setUseNeedleTime(false);
}

// The mirror and sound buttons lie outside the frame and stay usable when the transform is
// disabled.
void CTNStickerEditPanel::setTransformEditable(bool enabled)
{
    for (QWidget* widget : std::initializer_list<QWidget*> {
             m_frameBase, m_labelX, m_labelY, m_btnKeyFrameTransform, m_btnKeyFrameScale, m_btnKeyFrameRotation })
        widget->setEnabled(enabled);
}

void CTNStickerEditPanel::updateStickerControls()
{
    updateTransformFromKeyframes();
    // setChecked does not raise clicked, so the buttons' slots do not run and the sticker is only
    // read here.
    m_btnReverse->setChecked(m_sticker->isHorizontalFlip());
    m_btnVoice->setVisible(m_sticker->hasAudio());
    m_btnVoice->setChecked(m_sticker->getVolume() > 0);
}

// Callers have already checked that a sticker is set. Key frame values do not pass through here;
// onAddKeyFrame hands them to the manager itself.
void CTNStickerEditPanel::writeParam(const char* name, const SVxFxParamVal& value)
{
    m_panelManager->setStickerParamValue(m_sticker, value, QLatin1String(name));
}

void CTNStickerEditPanel::onSliderValueChange(int value)
{
    if (!isStickerValid())
        return;
    m_editOperation = 0;
    // The signal's value is taken in hundredths of the slider's unit, and integer division drops
    // the rest: 9050 becomes 90 degrees, and 15000 on the zoom slider becomes 150 percent, written
    // as a scale of 1.5.
    const int whole = value / 100;
    // sender() names the slider only while a signal is being delivered. Called directly, this
    // would write nothing and announce operation 0.
    if (sender() == m_sliderRotate) {
        writeParam(kRotation, CTNEditPanelWidgetManager::floatParam(whole));
        m_editOperation = kRotate;
    } else if (sender() == m_sliderZoom) {
        writeParam(kScale, CTNEditPanelWidgetManager::floatParam(whole / 100.0));
        m_editOperation = kZoom;
    }
    emit signalStickerChange(m_sticker, m_editOperation);
}

void CTNStickerEditPanel::onSpinboxValueChange(int value)
{
    if (!isStickerValid())
        return;
    // Position is a single parameter, so the coordinate that did not change is read from the other
    // box and written along with it. Any sender but the X box counts as Y.
    const bool isX = sender() == m_spinX;
    const float x = isX ? float(value) : float(m_spinX->value());
    const float y = isX ? float(m_spinY->value()) : float(value);
    writeParam(kPosition, CTNEditPanelWidgetManager::positionParam(x, y));
    m_editOperation = kMove;
    emit signalStickerChange(m_sticker, m_editOperation);
}

// Applies the animation chosen in one of the three lists, or removes it when the chosen tile is
// the ITEM_OPTION one. The whole choice is one undo step, with both snapshots taken here.
void CTNStickerEditPanel::onApplyCaption(ETNMaterialListType materialKind, const STNAssetItemInfo& info)
{
    if (!isStickerValid())
        return;
    getSelectedClipCopyData(&m_beforeData);
    const bool none = info.type == ITEM_OPTION;
    struct SKind {
        ETNMaterialListType material;
        int assetType;
        int animation;
        bool (CTNTimelineSticker::*apply)(const QString&);
        const char* failure;
    };
    // Ties each list to its package type, its animation code and the sticker method that applies
    // it. A list kind without an entry is ignored, so a new one needs its line here.
    static constexpr SKind kinds[] = {
        { MaterialListStickerInAnimation, 17, kInAnimation, &CTNTimelineSticker::applyStickerInAnimation,
            "applyStickerInAnimation failed srcPath: " },
        { MaterialListStickerOutAnimation, 18, kOutAnimation, &CTNTimelineSticker::applyStickerOutAnimation,
            "applyStickerOutAnimation failed srcPath: " },
        { MaterialListStickerLoopAnimation, 16, kLoopAnimation, &CTNTimelineSticker::applyStickerPeriodAnimation,
            "applyStickerPeriodAnimation failed srcPath: " },
    };
    const SKind* kind = std::find_if(
        std::begin(kinds), std::end(kinds), [materialKind](const SKind& k) { return k.material == materialKind; });
    if (kind == std::end(kinds))
        return;
    // Installing gives the id the sticker needs; an empty id means it failed. Removing an
    // animation skips the installation, since the empty id is then the wanted argument.
    const QString id = none ? QString() : CTNEngineManager::instance()->installAsset(info.filePath, kind->assetType);
    // A package that does not install or apply changes nothing: the other kind stays too.
    if (!none && (id.isEmpty() || !((*m_sticker).*(kind->apply))(id))) {
        CVxMessageLogger().error("%s%s", kind->failure, qPrintable(info.filePath));
        return;
    }
    // An empty id clears this kind of animation.
    if (none)
        ((*m_sticker).*(kind->apply))(QString());
    m_widgetAnimationTime->setVisible(!none);
    m_animationType = kind->animation;
    // An in or out animation and a loop animation never play together.
    if (kind->animation == kLoopAnimation && !none) {
        m_sticker->applyStickerInAnimation(QString());
        m_sticker->applyStickerOutAnimation(QString());
    } else if (kind->animation != kLoopAnimation) {
        // Reached for the in and out lists, also when their animation is being removed. Removing a
        // loop animation takes neither branch, so in and out stay untouched, and choosing an in
        // animation keeps the out animation.
        m_sticker->applyStickerPeriodAnimation(QString());
    }
    emit signalStickterAnimationChange(m_sticker, m_animationType);
    getSelectedClipCopyData(&m_afterData);
    generateBaseFxCmd();
}

void CTNStickerEditPanel::on_btnClicked(QAbstractButton* btn)
{
    if (btn == m_propertyTabButton)
        m_stack->setCurrentWidget(m_pageEdit);
    else if (btn == m_animationTabButton) {
        m_stack->setCurrentWidget(m_pageAnimation);
        // Runs the animation tab's own handler again, because only now is the list visible and
        // allowed to refresh. Before initialise has made the group, null is passed.
        on_animationBtnClicked(m_animationGroup ? m_animationGroup->checkedButton() : nullptr);
    }
}

// A null button matches no entry: the page on show stays, and only its contents are updated.
void CTNStickerEditPanel::on_animationBtnClicked(QAbstractButton* btn)
{
    const std::pair<QAbstractButton*, std::pair<QWidget*, QWidget*>> pages[] = {
        { m_btnAnimationIn, { m_pageAnimationIn, m_inAnimationList } },
        { m_btnAnimationOut, { m_pageAnimationOut, m_outAnimationList } },
        { m_btnAnimationLoop, { m_pageAnimationLoop, m_loopAnimationList } },
    };
    for (const auto& [button, page] : pages) {
        if (button != btn)
            continue;
        m_animationStack->setCurrentWidget(page.first);
        // Only a list the user sees asks the server for its materials.
        if (browserLists() && page.second && page.second->isVisible())
            browserLists()->refreshMaterialList(page.second);
    }
    updateAnimationPage();
}

// Loads the animation of the page on show: the length slider and the selected tile. It also writes
// to the sticker, because a kind without an animation gets its length set to 500.
void CTNStickerEditPanel::updateAnimationPage()
{
    if (!isStickerValid())
        return;
    m_widgetAnimationTime->hide();
    // The sticker's length is in microseconds and the slider works in seconds: 3000000 gives a
    // range of 0.1 to 3. The animation lengths below are in milliseconds.
    const double seconds = double(m_sticker->getDuration()) / 1000000;
    m_sliderAnimationTime->setRange(0.1, seconds);
    QWidget* shown = m_animationStack->currentWidget();
    QString id;
    int duration = 0;
    QWidget* list = nullptr;
    if (shown == m_pageAnimationIn) {
        id = m_sticker->getInAnimationId();
        // With no animation of this kind, its length goes back to 500 ms, so the next one chosen
        // starts at 0.5 s rather than at the length of one removed earlier.
        if (id.isEmpty())
            m_sticker->setInAnimationDuration(500);
        duration = m_sticker->getInAnimationDuration();
        list = m_inAnimationList;
    } else if (shown == m_pageAnimationOut) {
        id = m_sticker->getOutAnimationId();
        if (id.isEmpty())
            m_sticker->setOutAnimationDuration(500);
        duration = m_sticker->getOutAnimationDuration();
        list = m_outAnimationList;
    } else {
        id = m_sticker->getPeriodAnimationId();
        if (id.isEmpty())
            m_sticker->setAnimationPeriod(500);
        duration = m_sticker->getAnimationPeriod();
        list = m_loopAnimationList;
    }
    // The widget from the browser lists may be the QListWidget itself or a container around it, so
    // both are tried. A null list leaves tiles null, and the loop below does not start.
    auto* tiles = qobject_cast<QListWidget*>(list);
    if (!tiles && list)
        tiles = list->findChild<QListWidget*>();
    for (int row = 0; tiles && browserLists() && row < tiles->count(); ++row) {
        auto* tile = qobject_cast<CTNBaseItem*>(tiles->itemWidget(tiles->item(row)));
        if (tile && isPackageOf(*tile, id))
            browserLists()->setSelectedItemWidget(tiles, tile);
    }
    // The length row makes sense only with an animation; without one it stays hidden, though the
    // slider still gets its value.
    m_widgetAnimationTime->setVisible(!id.isEmpty());
    m_sliderAnimationTime->setValue(duration / 1000.0);
}

void CTNStickerEditPanel::onSliderAnimationTime(double value)
{
    if (!isStickerValid())
        return;
    m_animationType = 0;
    // Seconds to whole milliseconds, truncated: 1.25 becomes 1250.
    const int milliseconds = int(value * 1000);
    QWidget* shown = m_animationStack->currentWidget();
    if (shown == m_pageAnimationIn) {
        m_animationType = kInAnimation;
        m_sticker->setInAnimationDuration(milliseconds);
    } else if (shown == m_pageAnimationOut) {
        m_animationType = kOutAnimation;
        m_sticker->setOutAnimationDuration(milliseconds);
    } else if (shown == m_pageAnimationLoop) {
        m_animationType = kLoopAnimation;
        m_sticker->setAnimationPeriod(milliseconds);
    }
    emit signalStickterAnimationChange(m_sticker, m_animationType);
}

// Starts a gesture. The snapshot is of the clip selected in the timeline, while the handlers write
// to m_sticker, so both must refer to the same sticker for undo to restore the right state.
void CTNStickerEditPanel::onMouseBtnPress()
{
    getSelectedClipCopyData(&m_beforeData);
}

void CTNStickerEditPanel::onMouseBtnRelease()
{
    // Runs before the second snapshot, which therefore shows the clip after all of the gesture's
    // work. sender() is the control that was released.
    on_clipParamChangeEnd(sender());
    getSelectedClipCopyData(&m_afterData);
    generateBaseFxCmd();
}

// Needs both snapshots. The chain below passes null along, so a missing clip, row or track list
// ends in a null list; once that is ruled out, item and row are valid as well.
void CTNStickerEditPanel::generateBaseFxCmd()
{
    CTNClipData* item = CTNTimelineWidgetManager::getInstance()->getSelectedClipData(nullptr);
    CTNTrackWidget* row = item ? item->ownerTrack.data() : nullptr;
    CTNTrackListWidget* list = row ? row->getTrackListWidget() : nullptr;
    // A press that changed nothing is no step to undo.
    if (!list || m_beforeData.xml == m_afterData.xml)
        return;
    // The step identifies the clip by its row and its index in the row, both taken at this moment.
    STNPanelEdit edit;
    edit.index = row->indexOfClipData(item);
    edit.row = list->rowOfTrackWidget(row);
    edit.before = m_beforeData;
    edit.after = m_afterData;
    CTNCommandManager::instance()->execute(
        QSharedPointer<CTNCmdClipEditBaseFx>::create(list, this, edit, m_editOperation));
    // A second end of the same gesture finds nothing changed.
    m_beforeData = m_afterData;
}

void CTNStickerEditPanel::on_btn_stickerreverse_clicked()
{
    if (!isStickerValid())
        return;
    // A click has no press and release of its own here, so the complete before, change, after
    // sequence runs in this slot. isChecked already gives the new state.
    getSelectedClipCopyData(&m_beforeData);
    m_sticker->setHorizontalFlip(m_btnReverse->isChecked());
    emit signalStickerChange(m_sticker, 0);
    on_clipParamChangeEnd(sender());
    getSelectedClipCopyData(&m_afterData);
    generateBaseFxCmd();
}

void CTNStickerEditPanel::on_btn_stickervoice_clicked()
{
    if (!isStickerValid())
        return;
    // Sound is switched fully on or off: a sticker at volume 0.5 shows as on, and after switching
    // off and on again it plays at 1.0.
    m_sticker->setVolume(m_btnVoice->isChecked() ? 1.0f : 0.0f);
    emit signalStickerChange(m_sticker, 0);
}

void CTNStickerEditPanel::on_clipParamChangeEnd(QObject* obj)
{
    // The control's "fxName" property says which parameter it edits. A control without it gives an
    // empty name and is ignored, as is a parameter that has no key frames.
    const QString name = obj ? obj->property("fxName").toString() : QString();
    if (name.isEmpty() || !m_sticker || !m_sticker->hasKeyframes(name.toUtf8().constData()))
        return;
    m_panelManager->setKeyFrameButtonState(true, name, 0);
    emit m_panelManager->signalKeyFrameChange();
}

void CTNStickerEditPanel::followPreview(const char* name, const SVxFxParamVal& value)
{
    // Asked before the write, so the button shows whether the parameter had key frames before this
    // change, whatever the write does to them.
    const bool keyed = m_sticker->hasKeyframes(name);
    writeParam(name, value);
    m_panelManager->setKeyFrameButtonState(keyed, QLatin1String(name), kStickerKind);
}

void CTNStickerEditPanel::setRotationFromPreview(float degrees)
{
    if (!isStickerValid())
        return;
    {
        // Without the blocker the slider would report the new value to onSliderValueChange, which
        // would write it a second time and announce a change that came from the preview. The
        // sticker gets the float itself, not the slider's value.
        const QSignalBlocker quiet(m_sliderRotate);
        m_sliderRotate->setValue(degrees);
    }
    followPreview(kRotation, CTNEditPanelWidgetManager::floatParam(degrees));
}

void CTNStickerEditPanel::setScaleFromPreview(float scale)
{
    if (!isStickerValid())
        return;
    {
        const QSignalBlocker quiet(m_sliderZoom);
        // The slider counts in percent and the parameter is a factor: 1.5 shows as 150.
        m_sliderZoom->setValue(scale * 100);
    }
    followPreview(kScale, CTNEditPanelWidgetManager::floatParam(scale));
}

void CTNStickerEditPanel::setTranslationFromPreview(CVxPointF delta)
{
    if (!isStickerValid())
        return;
    QPointF position;
    // The preview sends a movement, not a position, so it is added to the current one: from (10,
    // 20), a delta of (3.6, -2) writes (13.6, 18), while the boxes show 13 and 18.
    m_panelManager->getObjTranslation(kStickerKind, m_sticker, position);
    const float x = delta.x + float(position.x());
    const float y = delta.y + float(position.y());
    {
        // Both boxes are quiet before either is set. Otherwise setting X would write the new X
        // together with the old Y, and in whole numbers.
        const QSignalBlocker quietX(m_spinX);
        const QSignalBlocker quietY(m_spinY);
        m_spinX->setValue(int(x));
        m_spinY->setValue(int(y));
    }
    followPreview(kPosition, CTNEditPanelWidgetManager::positionParam(x, y));
}

void CTNStickerEditPanel::onAddKeyFrame(bool isAddKeyFrame, const QString& keyFrameParamId)
{
    // The snapshot has to come before the key frame is added or removed, since it is the state
    // undo returns to.
    onMouseBtnPress();
    auto* button = qobject_cast<CTNKeyFrameButton*>(sender());
    if (!button || !isStickerValid())
        return;
    button->setState(isAddKeyFrame);
    // A new key frame takes its value from what the controls show, not from the sticker.
    TNKeyFrameSlots::SOverlayControls shown;
    shown.rotation = m_sliderRotate->value();
    shown.scalePercent = m_sliderZoom->value();
    shown.position = QPointF(m_spinX->value(), m_spinY->value());
    if (isAddKeyFrame)
        m_panelManager->setObjKeyFrameValue(
            m_sticker, keyFrameParamId, TNKeyFrameSlots::overlayKeyFrameValue(keyFrameParamId, shown), kStickerKind);
    else
        m_panelManager->removeObjKeyFrame(m_sticker, keyFrameParamId, kStickerKind);
    on_clipParamChangeEnd(button);
    getSelectedClipCopyData(&m_afterData);
    CTNClipData* item = CTNTimelineWidgetManager::getInstance()->getSelectedClipData(nullptr);
    CTNTrackWidget* row = item ? item->ownerTrack.data() : nullptr;
    CTNTrackListWidget* list = row ? row->getTrackListWidget() : nullptr;
    // Key frames have their own command, which is issued without comparing the snapshots as
    // generateBaseFxCmd does.
    if (list)
        CTNCommandManager::instance()->execute(QSharedPointer<CTNCmdKeyFrame>::create(
            list, list->rowOfTrackWidget(row), row->indexOfClipData(item), row->isFrozen(), m_beforeData, m_afterData));
    // Announced in every case, because on_clipParamChangeEnd stays silent once the parameter has
    // no key frames, as after removing the last one.
    emit m_panelManager->signalKeyFrameChange();
}

bool CTNStickerEditPanel::eventFilter(QObject* watched, QEvent* event)
{
    return QFrame::eventFilter(watched, event);
}
