#include "CTNAudioEditPanel.h"

#include "CTNAudioClip.h"
#include "CTNAudioClipFilter.h"
#include "CTNBaseItem.h"
#include "CTNClipData.h"
#include "CTNDoubleSlider.h"
#include "CTNDoubleSpinBox.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNKeyFrameButton.h"
#include "CTNSlider.h"
#include "CTNSpinBox.h"
#include "CTNTimelineWidgetManager.h"
#include "ITNBrowserLists.h"
#include "TNKeyFrameSlots.h"
#include "TNNarrowRows.h"
#include "TNNeedleBoundControls.h"
#include "TNSelectedClipCopy.h"
#include "TNShownPageSize_p.h"
#include "TNSpeedControls.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char* const kVolumeGain = "Left Gain";
const char* const kNoVoice = "none";

struct SVoiceTile {
    const char* name;
    const char* image;
};
constexpr SVoiceTile kVoiceTiles[] = {
    { QT_TRANSLATE_NOOP("CTNAudioEditPanel", "none"), ":/res/images/common/item_none.png" },
    { QT_TRANSLATE_NOOP("CTNAudioEditPanel", "Male Voice"), ":/res/images/clipEdit/Male Voice.png" },
    { QT_TRANSLATE_NOOP("CTNAudioEditPanel", "Female Voice"), ":/res/images/clipEdit/Female Voice.png" },
    { QT_TRANSLATE_NOOP("CTNAudioEditPanel", "Cartoon Voice"), ":/res/images/clipEdit/Cartoon Voice.png" },
    { QT_TRANSLATE_NOOP("CTNAudioEditPanel", "Monster Voice"), ":/res/images/clipEdit/Monster Voice.png" },
    { QT_TRANSLATE_NOOP("CTNAudioEditPanel", "Fast Cartoon Voice"), ":/res/images/clipEdit/Fast Cartoon Voice.png" },
    { QT_TRANSLATE_NOOP("CTNAudioEditPanel", "Audio Wahwah"), ":/res/images/clipEdit/Audio Wahwah.png" },
    { QT_TRANSLATE_NOOP("CTNAudioEditPanel", "Audio Reverb"), ":/res/images/clipEdit/Audio Reverb.png" },
    { QT_TRANSLATE_NOOP("CTNAudioEditPanel", "Audio Echo"), ":/res/images/clipEdit/Audio Echo.png" },
};

QPushButton* audioPageButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setFlat(true);
    button->setMinimumHeight(28);
    return button;
}

QLabel* audioLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// A model clip rebuilt from the SDK names its effects in lower case.
bool isSameEffect(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

CTNBaseItem* voiceTileAt(QListWidget* list, int row)
{
    return qobject_cast<CTNBaseItem*>(list->itemWidget(list->item(row)));
}

} // namespace

CTNAudioEditPanel::CTNAudioEditPanel(QWidget* parent)
    : CTNClipPagePanel(parent)
{
    setupUi();
    TNKeyFrameSlots::bindKeyFrameRow(this, { { m_sliderVolume, kVolumeGain } },
        { { m_btnKeyFrameVolume, kVolumeGain } }, &CTNAudioEditPanel::onAddKeyFrame);
}

CTNAudioEditPanel::~CTNAudioEditPanel() = default;

QString CTNAudioEditPanel::voiceEffectDisplayName(const QString& name)
{
    for (const SVoiceTile& tile : kVoiceTiles)
        if (name == QLatin1String(tile.name))
            return tr(tile.name);
    return tr(kNoVoice);
}

void CTNAudioEditPanel::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CTNAudioEditPanel"));
    resize(605, 573);
    setWindowTitle(tr("Frame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_subTabs = new QWidget(this);
    m_subTabs->setObjectName(QStringLiteral("subTabContains"));
    m_subTabs->setMaximumHeight(44);
    auto* tabs = new QHBoxLayout(m_subTabs);
    tabs->setContentsMargins(20, 0, 20, 0);
    tabs->setSpacing(0);
    m_btnBase = audioPageButton("btn_audioBase", tr("Base"), m_subTabs);
    m_btnSpeed = audioPageButton("btn_audioSpeed", tr("Speed"), m_subTabs);
    tabs->addWidget(m_btnBase);
    tabs->addWidget(m_btnSpeed);
    layout->addWidget(m_subTabs);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->addWidget(setupBasePage());
    m_stack->addWidget(setupSpeedPage());
    m_stack->setCurrentIndex(0);
    sizeByShownPage(m_stack);
    layout->addWidget(m_stack, 1);
}

QWidget* CTNAudioEditPanel::setupBasePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page_base"));
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(20, 0, 20, 0);
    rows->setSpacing(20);
    auto* line = new QFrame(page);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setMaximumHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(37, 37, 37);"));
    m_line = line;
    rows->addWidget(line);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(18);
    m_labelVolume = audioLabel("label_volum", tr("Volum"), page);
    auto* volume = new QFrame(page);
    volume->setObjectName(QStringLiteral("frame_volum"));
    volume->setMinimumHeight(25);
    auto* volumeRow = new QHBoxLayout(volume);
    volumeRow->setContentsMargins(0, 0, 0, 0);
    m_sliderVolume = new CTNSlider(volume, false);
    m_sliderVolume->setObjectName(QStringLiteral("slider_volum"));
    m_sliderVolume->setOrientation(Qt::Horizontal);
    m_spinVolume = new CTNSpinBox(volume);
    m_spinVolume->setObjectName(QStringLiteral("spinBox_volum"));
    m_spinVolume->setMinimumSize(70, 20);
    volumeRow->addWidget(m_sliderVolume);
    volumeRow->addWidget(m_spinVolume);
    m_btnKeyFrameVolume = new CTNKeyFrameButton(page);
    m_btnKeyFrameVolume->setObjectName(QStringLiteral("btn_keyFrame_volum"));
    m_btnKeyFrameVolume->setFixedSize(20, 20);
    m_btnKeyFrameVolume->setStyleSheet(QStringLiteral("background-color: transparent;"));
    m_sliderFadeIn = new CTNDoubleSlider(page);
    m_sliderFadeIn->setObjectName(QStringLiteral("slider_fadeIn"));
    m_sliderFadeIn->setMinimumHeight(25);
    m_sliderFadeOut = new CTNDoubleSlider(page);
    m_sliderFadeOut->setObjectName(QStringLiteral("slider_fadeOut"));
    m_sliderFadeOut->setMinimumHeight(25);
    auto* narrow = new TNNarrowRows(page);
    narrow->addRow(grid, m_labelVolume, volume, m_btnKeyFrameVolume);
    narrow->addRow(grid, audioLabel("label_15", tr("FadeIn"), page), m_sliderFadeIn);
    narrow->addRow(grid, audioLabel("label_16", tr("FadeOut"), page), m_sliderFadeOut);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 5);
    rows->addLayout(grid);

    m_labelVoice = audioLabel("label_voiceText", tr("Voice"), page);
    rows->addWidget(m_labelVoice);
    m_listVoice = browserLists() ? browserLists()->createTileList(page) : new QListWidget(page);
    m_listVoice->setObjectName(QStringLiteral("listWidget_Voice"));
    m_listVoice->setMinimumHeight(300);
    // The tiles sit on the panel's own dark ground.
    m_listVoice->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"));
    rows->addWidget(m_listVoice);
    rows->addStretch();
    return page;
}

QWidget* CTNAudioEditPanel::setupSpeedPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page_speed"));
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(20, 0, 20, 0);
    rows->setSpacing(20);
    const SSpeedRows made = addSpeedRows(
        page, rows, { "line_2", "line_3", "label_2", tr("Times the speed"), tr("Custom time"), tr("Paraphonia") });
    m_sliderMultiple = made.slider;
    m_spinBoxMultiple = made.multiple;
    m_labelClipTime = made.clipTime;
    m_labelClipTime->setMaximumSize(40, 17);
    m_spinboxTime = made.time;
    m_btnParaphonia = made.pitch;
    rows->addSpacerItem(new QSpacerItem(20, 180, QSizePolicy::Minimum, QSizePolicy::Expanding));
    return page;
}

void CTNAudioEditPanel::buildPanel()
{
    initBasePage();
    initSpeedPage();
    m_pageButtons = new QButtonGroup(this);
    m_pageButtons->addButton(m_btnBase);
    m_pageButtons->addButton(m_btnSpeed);
    connect(m_pageButtons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNAudioEditPanel::onGroupBtnClicked);
    m_btnBase->click();
    m_subTabs->hide();
    connect(m_btnParaphonia, &QPushButton::clicked, this, &CTNAudioEditPanel::onbtnParaphonialicked);
    for (QWidget* watched : std::initializer_list<QWidget*> {
             m_sliderMultiple, m_spinBoxMultiple, m_spinVolume, m_sliderVolume, m_spinboxTime })
        watched->installEventFilter(this);
    for (CTNDoubleSlider* fade : { m_sliderFadeIn, m_sliderFadeOut }) {
        connect(fade, &CTNDoubleSlider::sliderMouseRelease, this, &CTNAudioEditPanel::on_mouseBtnRelease);
        connect(fade, &CTNDoubleSlider::sliderMousePress, this, &CTNAudioEditPanel::on_mouseBtnPress);
    }
}

void CTNAudioEditPanel::initBasePage()
{
    m_sliderVolume->setRange(-100, 100);
    m_sliderVolume->setTickInterval(100);
    m_sliderVolume->setValue(0);
    m_spinVolume->setRange(0, 200);
    m_spinVolume->setSuffix(QStringLiteral("%"));
    m_spinVolume->setValue(100);
    for (CTNDoubleSlider* fade : { m_sliderFadeIn, m_sliderFadeOut }) {
        fade->setRange(0, 10);
        fade->setSuffix(QStringLiteral("s"));
    }
    connect(m_sliderVolume, &QSlider::valueChanged, this, &CTNAudioEditPanel::onSliderVolumValueChanged);
    connect(m_spinVolume, QOverload<int>::of(&QSpinBox::valueChanged), this,
        &CTNAudioEditPanel::onSpinboxVolumValueChanged);
    connectFades();

    for (const SVoiceTile& voice : kVoiceTiles) {
        STNAssetItemInfo info;
        info.type = ITEM_OPTION;
        info.fileName = voiceEffectDisplayName(QLatin1String(voice.name));
        info.effectName = QLatin1String(voice.name);
        info.voiceEffect = true;
        info.cover = QPixmap(QLatin1String(voice.image));
        CTNBaseItem* tile
            = browserLists() ? browserLists()->addIconItem(m_listVoice, QSize(64, 85), info, true, false) : nullptr;
        if (!tile)
            break;
        if (!m_noneItem)
            m_noneItem = tile;
        connect(tile, &CTNBaseItem::itemClicked, this, &CTNAudioEditPanel::onAudioFxitemClicked);
    }
    m_listVoice->setViewMode(QListView::IconMode);
    m_listVoice->setFlow(QListView::LeftToRight);
    m_listVoice->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listVoice->setResizeMode(QListView::Adjust);
    m_listVoice->setGridSize(QSize(82, 100));
    m_listVoice->setMovement(QListView::Static);
    m_listVoice->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listVoice->verticalScrollBar()->setSingleStep(30);
}

void CTNAudioEditPanel::initSpeedPage()
{
    m_originalSeconds
        = initSpeedRows({ m_sliderMultiple, m_spinBoxMultiple, m_labelClipTime, m_spinboxTime, m_btnParaphonia }, 10000,
            QStringLiteral("X"));
    m_timeConnection = connect(m_spinboxTime, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &CTNAudioEditPanel::onSpinboxTimeValueChange);
    m_multipleConnection = connect(m_spinBoxMultiple, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &CTNAudioEditPanel::onSpinBoxMultipleValueChange);
    connectSpeedSlider();
    connect(m_spinVolume, &CTNSpinBox::startTracking, this, &CTNAudioEditPanel::on_mouseBtnPress);
    connect(m_spinVolume, &CTNSpinBox::endTracking, this, &CTNAudioEditPanel::on_mouseBtnRelease);
    for (CTNDoubleSpinBox* box : { m_spinboxTime, m_spinBoxMultiple }) {
        connect(box, &CTNDoubleSpinBox::startTracking, this, &CTNAudioEditPanel::on_mouseBtnPress);
        connect(box, &CTNDoubleSpinBox::endTracking, this, &CTNAudioEditPanel::on_mouseBtnRelease);
    }
}

void CTNAudioEditPanel::connectFades()
{
    for (CTNDoubleSlider* fade : { m_sliderFadeIn, m_sliderFadeOut })
        connect(fade, &CTNDoubleSlider::valueChanged, this, &CTNAudioEditPanel::onAudioFadeValueChanged,
            Qt::UniqueConnection);
}

void CTNAudioEditPanel::disconnectFades()
{
    for (CTNDoubleSlider* fade : { m_sliderFadeIn, m_sliderFadeOut })
        disconnect(fade, &CTNDoubleSlider::valueChanged, this, &CTNAudioEditPanel::onAudioFadeValueChanged);
}

void CTNAudioEditPanel::connectSpeedSlider()
{
    m_sliderConnection
        = connect(m_sliderMultiple, &QSlider::valueChanged, this, &CTNAudioEditPanel::onSliderMultipleValueChange);
}

void CTNAudioEditPanel::onGroupBtnClicked(QAbstractButton* btn)
{
    if (btn == m_btnBase)
        m_stack->setCurrentIndex(0);
    else if (btn == m_btnSpeed)
        m_stack->setCurrentIndex(1);
}

void CTNAudioEditPanel::setClipInfo(CTNClip* clip)
{
    m_clip = clip;
    if (!clip)
        return;
    if (qobject_cast<CTNAudioClip*>(clip)) {
        for (QWidget* widget : std::initializer_list<QWidget*> { m_subTabs, m_listVoice, m_labelVoice, m_line })
            widget->show();
    } else {
        // Video clips have no Speed page here: theirs is the panel's own Speed tab.
        m_btnBase->click();
        m_subTabs->hide();
        m_line->hide();
    }
    if (clip->getAudioFxCount() == 0) {
        if (m_noneItem && browserLists())
            browserLists()->setSelectedItemWidget(m_listVoice, m_noneItem);
    } else if (CTNAudioClipFilter* voice = clip->getAudioFxByIndex(0)) {
        for (int row = 0; row < m_listVoice->count(); ++row) {
            CTNBaseItem* tile = voiceTileAt(m_listVoice, row);
            if (tile && browserLists() && isSameEffect(tile->itemInfo().effectName, voice->getName())) {
                browserLists()->setSelectedItemWidget(m_listVoice, tile);
                break;
            }
        }
    }
    disconnectFades();
    disconnect(m_sliderConnection);
    if (getSelectedModelClip())
        updateVolumeFromKeyframes();
    m_sliderFadeIn->setValue(double(clip->getAudioFadeInDuration()) / 1000000);
    m_sliderFadeOut->setValue(double(clip->getAudioFadeOutDuration()) / 1000000);
    {
        const QSignalBlocker quietMultiple(m_spinBoxMultiple);
        const QSignalBlocker quietTime(m_spinboxTime);
        m_originalSeconds = double(clip->getTrimOut() - clip->getTrimIn()) / 1000000;
        m_labelClipTime->setText(QString::number(m_originalSeconds, 'f', 1) + QLatin1Char('s'));
        m_spinboxTime->setValue(double(clip->getOutPoint() - clip->getInPoint()) / 1000000);
        m_spinBoxMultiple->setValue(clip->getSpeed());
        const QSignalBlocker quietSlider(m_sliderMultiple);
        m_sliderMultiple->setValue(multipleToSlider(clip->getSpeed(), m_spinBoxMultiple));
    }
    m_btnParaphonia->setChecked(!clip->isKeepAudioPitch());
    showCheckedProperty(m_btnParaphonia, !clip->isKeepAudioPitch());
    connectFades();
    connectSpeedSlider();
}

void CTNAudioEditPanel::updateVolumeFromKeyframes()
{
    CTNClip* clip = getSelectedModelClip();
    if (!clip)
        return;
    const QSignalBlocker quietSlider(m_sliderVolume);
    const QSignalBlocker quietBox(m_spinVolume);
    double value = clip->getVolumeGain();
    const QSharedPointer<CTNAudioClipFilter> volume = clip->getAudioVolumeFx();
    if (volume && volume->hasKeyframes(kVolumeGain))
        value = CTNEditPanelWidgetManager::getParamValue(volume.data(), kVolumeGain);
    const auto percent = float(value * 100);
    m_sliderVolume->setValue(int(percent - 100));
    m_spinVolume->setValue(int(percent));
    updateNeedleBoundControls();
}

void CTNAudioEditPanel::setNeedleOnClip(bool onClip)
{
    m_needleOnClip = onClip;
    updateNeedleBoundControls();
}

void CTNAudioEditPanel::updateNeedleBoundControls()
{
    using namespace TNNeedleBoundControls;
    CTNClip* clip = getSelectedModelClip();
    const QSharedPointer<CTNAudioClipFilter> volume = clip ? clip->getAudioVolumeFx() : nullptr;
    const bool waits = !m_needleOnClip && volume && volume->hasKeyframes(kVolumeGain);
    for (QWidget* control : std::initializer_list<QWidget*> { m_labelVolume, m_spinVolume, m_sliderVolume })
        setWaiting(control, waits, EReason::KeyframedValue);
    setWaiting(m_btnKeyFrameVolume, !m_needleOnClip, EReason::Keyframe);
}

void CTNAudioEditPanel::onSliderVolumValueChanged(int nValue)
{
    m_spinVolume->setValue(nValue + 100);
}

void CTNAudioEditPanel::onSpinboxVolumValueChanged(int nValue)
{
    {
        const QSignalBlocker quiet(m_sliderVolume);
        m_sliderVolume->setValue(nValue - 100);
    }
    CTNClip* clip = getSelectedModelClip();
    if (!clip)
        return;
    const double gain = nValue / 100.0;
    const QSharedPointer<CTNAudioClipFilter> volume = clip->getAudioVolumeFx();
    if (volume && volume->hasKeyframes(kVolumeGain))
        CTNEditPanelWidgetManager::getInstance()->setParamValue(
            volume.data(), CTNEditPanelWidgetManager::floatParam(gain), QLatin1String(kVolumeGain));
    else
        clip->setVolumeGain(float(gain));
    emit signalAudioChange();
}

void CTNAudioEditPanel::onAudioFadeValueChanged(double dValue)
{
    auto* fade = qobject_cast<CTNDoubleSlider*>(sender());
    CTNClip* clip = getSelectedModelClip();
    if (!clip || !fade)
        return;
    const auto microseconds = std::int64_t(dValue * 1000000);
    if (fade == m_sliderFadeIn)
        clip->setAudioFadeInDuration(microseconds);
    else if (fade == m_sliderFadeOut)
        clip->setAudioFadeOutDuration(microseconds);
}

void CTNAudioEditPanel::onAudioFxitemClicked()
{
    if (auto* tile = qobject_cast<CTNBaseItem*>(sender()))
        applyVoiceEffect(tile, true);
}

void CTNAudioEditPanel::applyVoiceEffect(CTNBaseItem* tile, bool recordUndo)
{
    CTNClip* clip = getSelectedModelClip();
    if (!clip)
        return;
    if (recordUndo)
        on_mouseBtnPress();
    const QString name = tile->itemInfo().effectName;
    if (CTNAudioClipFilter* voice = clip->getAudioFxCount() > 0 ? clip->getAudioFxByIndex(0) : nullptr) {
        if (isSameEffect(voice->getName(), name))
            return;
        clip->removeAudioFx(0);
    }
    if (name != QLatin1String(kNoVoice))
        clip->appendAudioFx(name);
    emit signalAudioChange();
    if (recordUndo) {
        applySpeedRatio();
        endEdit();
    }
}

void CTNAudioEditPanel::onSliderMultipleValueChange(int dValue)
{
    const double multiple = sliderToMultiple(dValue, m_spinBoxMultiple);
    disconnect(m_timeConnection);
    m_spinboxTime->setValue(m_originalSeconds / multiple);
    m_timeConnection = connect(m_spinboxTime, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &CTNAudioEditPanel::onSpinboxTimeValueChange);
    disconnect(m_multipleConnection);
    m_spinBoxMultiple->setValue(multiple);
    m_multipleConnection = connect(m_spinBoxMultiple, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &CTNAudioEditPanel::onSpinBoxMultipleValueChange);
}

void CTNAudioEditPanel::onSpinBoxMultipleValueChange(double dValue)
{
    disconnect(m_sliderConnection);
    m_sliderMultiple->setValue(multipleToSlider(dValue, m_spinBoxMultiple));
    connectSpeedSlider();
    disconnect(m_timeConnection);
    m_spinboxTime->setValue(m_originalSeconds / dValue);
    m_timeConnection = connect(m_spinboxTime, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &CTNAudioEditPanel::onSpinboxTimeValueChange);
    applySpeed(dValue);
}

void CTNAudioEditPanel::onSpinboxTimeValueChange(double dValue)
{
    m_spinBoxMultiple->setValue(m_originalSeconds / dValue);
    applySpeed(m_originalSeconds / dValue);
}

void CTNAudioEditPanel::applySpeed(double multiple)
{
    CTNClip* clip = getSelectedModelClip();
    if (!clip)
        return;
    m_speed = multiple;
    clip->changeSpeed(float(multiple), !m_btnParaphonia->isChecked());
    emit signalSpeedChange();
}

void CTNAudioEditPanel::onbtnParaphonialicked()
{
    on_mouseBtnPress();
    showCheckedProperty(m_btnParaphonia, m_btnParaphonia->isChecked());
    applySpeed(m_speed);
    applySpeedRatio();
    endEdit();
}

void CTNAudioEditPanel::on_mouseBtnPress()
{
    beginEdit();
    if (CTNClip* clip = getSelectedModelClip())
        m_speedAtPress = clip->getSpeed();
}

void CTNAudioEditPanel::on_mouseBtnRelease()
{
    applySpeedRatio();
    endEdit();
}

void CTNAudioEditPanel::applySpeedRatio()
{
    CTNClip* clip = getSelectedModelClip();
    if (!clip || !(m_speedAtPress > 0))
        return;
    const float ratio = clip->getSpeed() / m_speedAtPress;
    // An unchanged speed moves nothing.
    if (ratio == 1.0f)
        return;
    if (CTNClipData* view = CTNTimelineWidgetManager::getInstance()->getSelectedClipData(nullptr))
        view->rescaleForSpeed(ratio);
}

void CTNAudioEditPanel::markVolumeKeyFrame()
{
    CTNClip* clip = getSelectedModelClip();
    const QSharedPointer<CTNAudioClipFilter> volume = clip ? clip->getAudioVolumeFx() : nullptr;
    if (!volume || !volume->hasKeyframes(kVolumeGain))
        return;
    CTNEditPanelWidgetManager* relay = CTNEditPanelWidgetManager::getInstance();
    relay->setKeyFrameButtonState(true, QLatin1String(kVolumeGain), 0);
    emit relay->signalKeyFrameChange();
}

bool CTNAudioEditPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        on_mouseBtnPress();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_sliderVolume || watched == m_spinVolume) {
            markVolumeKeyFrame();
            applySpeedRatio();
            endEdit();
        } else {
            applySpeed(m_spinBoxMultiple->value());
            on_mouseBtnRelease();
        }
    }
    return CTNClipPagePanel::eventFilter(watched, event);
}

void CTNAudioEditPanel::hideEvent(QHideEvent* event)
{
    CTNClipPagePanel::hideEvent(event);
}

void CTNAudioEditPanel::reset()
{
    on_mouseBtnPress();
    if (m_stack->currentIndex() == 0) {
        m_sliderVolume->setValue(0);
        m_sliderFadeIn->setValue(0);
        m_sliderFadeOut->setValue(0);
        if (m_noneItem) {
            if (browserLists())
                browserLists()->setSelectedItemWidget(m_listVoice, m_noneItem);
            applyVoiceEffect(m_noneItem, false);
        }
    } else {
        m_btnParaphonia->setChecked(true);
        showCheckedProperty(m_btnParaphonia, true);
        m_spinBoxMultiple->setValue(1);
        applySpeed(1);
    }
    applySpeedRatio();
    endEdit();
}

void CTNAudioEditPanel::applyToAll()
{
    if (CTNClip* clip = getSelectedModelClip())
        emit signalApplyAllClip(clip);
}

void CTNAudioEditPanel::onAddKeyFrame(bool isAddKeyFrame, const QString& keyFrameParamId)
{
    auto* button = qobject_cast<CTNKeyFrameButton*>(sender());
    if (!button)
        return;
    CTNClip* clip = getSelectedModelClip();
    const QSharedPointer<CTNAudioClipFilter> volume = clip ? clip->getAudioVolumeFx() : nullptr;
    if (!TNKeyFrameSlots::recordEffectKeyFrame(button, volume.data(), isAddKeyFrame, keyFrameParamId))
        button->setState(isAddKeyFrame);
}

void CTNAudioEditPanel::takeSnapshot(STNCopyData* record) const
{
    getSelectedModelClipCopyData(record);
}
