/*
 * Shows one filter's name and strength, and turns work on the slider, the reset button and the
 * keyframe button into parameter writes and undo steps. setFilter fills the controls while the
 * slider's signals are blocked; after that each slider change is written through the relay and
 * announced with signalFilterParamChange. A press stores the strength before the gesture in
 * m_intensityBefore, and the release passes the strength after it to pushCommand, so a press has
 * to come first. The slider counts 0 to 100 and the parameter 0 to 1, with the conversion done
 * here in both directions.
 */
#include "CTNFilterEditPanel.h"

#include "CTNClipData.h"
#include "CTNCmdFilterEdit.h"
#include "CTNCommandManager.h"
#include "CTNDoubleSlider.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNFilter.h"
#include "CTNKeyFrameButton.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "TNBottomButtonBar_p.h"
#include "TNKeyFrameSlots.h"
#include "TNNamedWidget_p.h"
#include "TNPageTitle_p.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One name serves the keyframe binding, the read in showIntensity, the write in
// on_sliderValueChange and the keyframe query at release; if they differed, the slider would show
// one parameter and write another.
constexpr const char* kIntensity = "Filter Intensity";
// The kind the keyframe button serves: effect items (10) and filter items alike.
constexpr int kFilterKind = 11;

} // namespace

CTNFilterEditPanel::CTNFilterEditPanel(QWidget* parent)
    : QFrame(parent)
{
    // The slider and buttons exist only after setupUi, so it comes first. Range and start value
    // are set before valueChanged is connected, which keeps them from reaching
    // on_sliderValueChange.
    setupUi();
    m_slider->setRange(0, 100);
    m_slider->setSuffix(QString());
    m_slider->setValue(0);
    m_slider->setTag(QStringLiteral("operator"), QStringLiteral("filter change"));
    connect(m_slider, &CTNDoubleSlider::valueChanged, this, &CTNFilterEditPanel::on_sliderValueChange);
    connect(m_slider, &CTNDoubleSlider::sliderMousePress, this, &CTNFilterEditPanel::onMouseBtnPress);
    connect(m_slider, &CTNDoubleSlider::sliderMouseRelease, this, &CTNFilterEditPanel::onMouseBtnRelease);
    connect(m_btnReset, &QPushButton::clicked, this, &CTNFilterEditPanel::on_btnFilterResetClicked);
    TNKeyFrameSlots::bindKeyFrameRow(this, { { m_slider, kIntensity } }, { { m_btnKeyFrame, kIntensity, kFilterKind } },
        &CTNFilterEditPanel::onAddKeyFrame);
}

CTNFilterEditPanel::~CTNFilterEditPanel() = default;

void CTNFilterEditPanel::setupUi()
{
    setObjectName(QStringLiteral("CTNFilterEditPanel"));
    setWindowTitle(tr("Frame"));
    auto* outer = namedWidget<QHBoxLayout>("horizontalLayout_4", nullptr);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    setLayout(outer);
    auto* container = namedWidget<QWidget>("widget_container", this);
    outer->addWidget(container);
    auto* containerLayout = new QHBoxLayout(container);
    containerLayout->setSpacing(0);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    QToolButton* tab = nullptr;
    auto* column = addTitledColumn(containerLayout, container, tr("Filter"), tab);
    tab->setMinimumSize(88, 40);

    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(20, 0, 20, 0);
    m_labelTitle = namedWidget<QLabel>("label_FilterName", container);
    m_labelTitle->setText(tr("Filter Name"));
    m_labelTitle->setMaximumWidth(90);
    m_labelTitle->setMinimumHeight(17);
    m_labelName = namedWidget<QLabel>("label_transName", container);
    m_labelName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    nameRow->addWidget(m_labelTitle);
    nameRow->addWidget(m_labelName);
    column->addLayout(nameRow);

    auto* strengthRow = new QHBoxLayout;
    strengthRow->setContentsMargins(20, 0, 20, 0);
    m_labelStrength = namedWidget<QLabel>("label_filterStrength", container);
    m_labelStrength->setText(tr("Filter Strength"));
    m_labelStrength->setMaximumWidth(90);
    m_labelStrength->setMinimumHeight(17);
    m_slider = namedWidget<CTNDoubleSlider>("frame_slider", container);
    m_btnKeyFrame = namedWidget<CTNKeyFrameButton>("btn_keyframe_filter", container);
    m_btnKeyFrame->setStyleSheet(QStringLiteral("background-color: transparent;"));
    strengthRow->addWidget(m_labelStrength);
    strengthRow->addWidget(m_slider);
    strengthRow->addWidget(m_btnKeyFrame);
    column->addLayout(strengthRow);
    column->addStretch();

    column->addWidget(newBottomButtonBar(container, "btn_reset", m_btnReset));
    m_btnReset->setText(tr("Reset"));
}

// The filter is held weakly: once it is destroyed m_filter reads as null, and the press, change,
// release and reset slots do nothing. The pointer is stored before showIntensity, which reads
// through it.
void CTNFilterEditPanel::setFilter(CTNFilter* filter, const QString& name)
{
    m_filter = filter;
    m_labelName->setText(name);
    showIntensity();
}

void CTNFilterEditPanel::updateKeyFrameValue()
{
    showIntensity();
}

void CTNFilterEditPanel::showIntensity()
{
    // Showing the value must not write it back.
    const bool blocked = m_slider->blockSignals(true);
    CTNEditPanelWidgetManager* relay = CTNEditPanelWidgetManager::getInstance();
    // The relay is a shared singleton, so needle time is switched on for this one read and off
    // again below; left on, it would also apply to later reads by other panels. A value of 0.35 at
    // the needle shows as 35.
    relay->setUseNeedleTime(true);
    const double value = CTNEditPanelWidgetManager::getParamValue(m_filter.data(), kIntensity);
    m_slider->setValue(value * 100);
    relay->setUseNeedleTime(false);
    // Restores the earlier state instead of plain false, so a caller that had already blocked the
    // slider keeps it blocked.
    m_slider->blockSignals(blocked);
}

void CTNFilterEditPanel::setKeyFrameEnabled(bool enabled)
{
    m_btnKeyFrame->setEnabled(enabled);
    m_labelStrength->setEnabled(enabled);
    m_slider->setEnabled(enabled);
    setEnabled(enabled);
}

void CTNFilterEditPanel::onMouseBtnPress()
{
    // The drag writes the filter as it goes, so at release the strength before it can no longer be
    // read from there.
    if (m_filter)
        m_intensityBefore = m_filter->getFilterIntensity();
}

void CTNFilterEditPanel::on_sliderValueChange(double value)
{
    if (!m_filter)
        return;
    // Runs for each step of a drag, so 35 on the slider is stored as 0.35 at once; the undo step
    // waits for the release.
    CTNEditPanelWidgetManager::getInstance()->setParamValue(
        m_filter.data(), CTNEditPanelWidgetManager::floatParam(value / 100), QLatin1String(kIntensity));
    emit signalFilterParamChange();
}

void CTNFilterEditPanel::onMouseBtnRelease()
{
    if (!m_filter)
        return;
    if (m_filter->hasKeyframes(kIntensity)) {
        CTNEditPanelWidgetManager* relay = CTNEditPanelWidgetManager::getInstance();
        relay->setKeyFrameButtonState(true, QLatin1String(kIntensity), kFilterKind);
        emit relay->signalKeyFrameChange();
    }
    pushCommand(float(m_slider->value() / 100));
}

void CTNFilterEditPanel::on_btnFilterResetClicked(bool)
{
    if (!m_filter)
        return;
    // A click on the button brings no slider press, so the start value is taken here, before
    // setValue(100) leads through on_sliderValueChange to a stored strength of 1.
    m_intensityBefore = m_filter->getFilterIntensity();
    m_slider->setValue(100);
    emit signalFilterParamChange();
    pushCommand(1.0f);
}

void CTNFilterEditPanel::pushCommand(float after)
{
    // The command finds its item by row and index, taken from the timeline's current selection and
    // not from m_filter. With nothing selected no step is recorded, though the strength already
    // written stays.
    CTNClipData* item = CTNTimelineWidgetManager::getInstance()->getSelectedClipData(nullptr);
    CTNTrackWidget* row = item ? item->ownerTrack.data() : nullptr;
    CTNTrackListWidget* list = row ? row->getTrackListWidget() : nullptr;
    // A release that changed nothing is no step to undo.
    if (!list || after == m_intensityBefore)
        return;
    CTNCommandManager::instance()->execute(QSharedPointer<CTNCmdFilterEdit>::create(list,
        list->rowOfTrackWidget(row), row->indexOfClipData(item), m_intensityBefore, after, m_labelName->text(), this));
}

void CTNFilterEditPanel::onAddKeyFrame(bool isAddKeyFrame, const QString& keyFrameParamId)
{
    // sender() is set only while a signal is being delivered, so this slot has to be reached
    // through a connection; a direct call would pass a null button.
    TNKeyFrameSlots::recordEffectKeyFrame(
        qobject_cast<CTNKeyFrameButton*>(sender()), m_filter.data(), isAddKeyFrame, keyFrameParamId);
}
