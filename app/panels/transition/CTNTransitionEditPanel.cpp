/*
 * Shows the name and duration of a video transition and lets the user change that duration with a
 * slider. setTransition() chooses the transition, and the handlers do nothing without one. During
 * a drag, the press stores the old duration, each value change is written straight to the
 * transition and announced, and the release records the whole drag as one undoable command. That
 * command finds its place through the clip selected in the timeline, so the selection must be the
 * transition's item. Applying to all is only passed on as a signal.
 */
#include "CTNTransitionEditPanel.h"

#include "CTNClipData.h"
#include "CTNCmdTransEdit.h"
#include "CTNCommandManager.h"
#include "CTNDoubleSlider.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrack.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTransition.h"
#include "TNBottomButtonBar_p.h"
#include "TNNamedWidget_p.h"
#include "TNPageTitle_p.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The slider works in seconds and the transition in microseconds, so 0.5 on the slider is a
// duration of 500000.
constexpr double kMicrosecondsPerSecond = 1000000.0;
constexpr double kShortestSeconds = 0.1;

} // namespace

CTNTransitionEditPanel::CTNTransitionEditPanel(QWidget* parent)
    : QFrame(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Must come first, since it creates the slider and the button used below.
    setupUi();
    // Starting values until setTransition() brings real ones. They are set before the connections
    // are made, so they reach no handler.
    m_slider->setRange(kShortestSeconds, 5);
    m_slider->setSuffix(QStringLiteral("s"));
    m_slider->setValue(0.5);
    m_slider->setTag(QStringLiteral("operator"), QStringLiteral("transition change"));
    connect(m_slider, &CTNDoubleSlider::valueChanged, this, &CTNTransitionEditPanel::on_sliderValueChange);
    connect(m_slider, &CTNDoubleSlider::sliderMousePress, this, &CTNTransitionEditPanel::onMouseBtnPress);
    connect(m_slider, &CTNDoubleSlider::sliderMouseRelease, this, &CTNTransitionEditPanel::onMouseBtnRelease);
    connect(m_btnApply, &QPushButton::clicked, this, &CTNTransitionEditPanel::on_btnApplyAllClicked);
}

CTNTransitionEditPanel::~CTNTransitionEditPanel() = default;

void CTNTransitionEditPanel::setupUi()
{
    setObjectName(QStringLiteral("CTNTransitionEditPanel"));
    setWindowTitle(tr("Frame"));
    // Made without a parent; setLayout() below hands it over to the panel.
    auto* outer = namedWidget<QVBoxLayout>("verticalLayout_2", nullptr);
    outer->setSpacing(2);
    outer->setContentsMargins(0, 0, 0, 0);
    setLayout(outer);
    auto* container = namedWidget<QWidget>("widget_container", this);
    outer->addWidget(container);
    auto* containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    // Filled in by addTitledColumn(), as m_btnApply is by newBottomButtonBar() further down, so
    // neither can be used before its call.
    QToolButton* tab = nullptr;
    auto* column = addTitledColumn(containerLayout, container, tr("Transition"), tab);
    tab->setFixedSize(88, 40);

    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(20, 0, 20, 0);
    auto* nameTitle = namedWidget<QLabel>("label", container);
    nameTitle->setText(tr("Transition Name"));
    nameTitle->setMaximumWidth(90);
    nameTitle->setMinimumHeight(17);
    m_labelName = namedWidget<QLabel>("label_transName", container);
    m_labelName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    nameRow->addWidget(nameTitle);
    nameRow->addWidget(m_labelName);
    column->addLayout(nameRow);

    auto* timeRow = new QHBoxLayout;
    timeRow->setContentsMargins(20, 0, 20, 0);
    auto* timeTitle = namedWidget<QLabel>("label_3", container);
    timeTitle->setText(tr("Transition Time"));
    timeTitle->setMaximumWidth(90);
    timeTitle->setMinimumHeight(17);
    m_slider = namedWidget<CTNDoubleSlider>("frame_slider", container);
    timeRow->addWidget(timeTitle);
    timeRow->addWidget(m_slider);
    column->addLayout(timeRow);
    // Takes up the spare height, which keeps the rows at the top and the button bar at the bottom.
    column->addStretch();

    column->addWidget(newBottomButtonBar(container, "btn_apply", m_btnApply));
    m_btnApply->setText(tr("ApplyAll"));
}

// range is the longest duration in milliseconds: 2000 lets the slider go up to 2 seconds. Null or
// another kind of transition is ignored, and the panel keeps what it showed before.
void CTNTransitionEditPanel::setTransition(CTNTransition* transition, const QString&, std::int64_t range)
{
    auto* video = qobject_cast<CTNVideoTransition*>(transition);
    if (!video)
        return;
    m_transition = video;
    m_labelName->setText(video->getDisplayName());
    // Showing the duration must not write it back.
    disconnect(m_slider, &CTNDoubleSlider::valueChanged, this, &CTNTransitionEditPanel::on_sliderValueChange);
    // The range is set before the value, so the duration is placed within this transition's limits
    // and not the previous one's.
    m_slider->setRange(kShortestSeconds, double(range) / 1000);
    m_slider->setValue(double(video->getDuration()) / kMicrosecondsPerSecond);
    // Connected again once the value is in place; without this, later drags would not reach the
    // transition.
    connect(m_slider, &CTNDoubleSlider::valueChanged, this, &CTNTransitionEditPanel::on_sliderValueChange);
}

// Keeps the duration from before the drag, because on_sliderValueChange() overwrites it in the
// transition while the slider moves.
void CTNTransitionEditPanel::onMouseBtnPress()
{
    if (m_transition)
        m_durationBefore = m_transition->getDuration();
}

void CTNTransitionEditPanel::on_sliderValueChange(double value)
{
    if (!m_transition)
        return;
    // Changes the transition at once, without an undo step. The match mode is read and passed
    // back, so only the duration differs.
    m_transition->setDuration(std::int64_t(value * kMicrosecondsPerSecond), m_transition->getMatchMode());
    emit signalTransitionParamChange();
}

void CTNTransitionEditPanel::onMouseBtnRelease()
{
    // The command names the transition by its track and the index of the clip to its left, not by
    // pointer, so both are looked up from the selected item.
    CTNClipData* item = CTNTimelineWidgetManager::getInstance()->getSelectedClipData(nullptr);
    CTNTrackWidget* row = item ? item->ownerTrack.data() : nullptr;
    CTNTrack* track = row ? row->getTrack() : nullptr;
    if (!m_transition || !item || !item->isTransition() || !item->leftItem || !track)
        return;
    const std::int64_t after = std::int64_t(m_slider->value() * kMicrosecondsPerSecond);
    // A click without movement, or a drag that ends where it began, records no step.
    if (after == m_durationBefore)
        return;
    CTNCommandManager::instance()->execute(QSharedPointer<CTNCmdTransEdit>::create(this, track->getTrackIndex(),
        row->indexOfClipData(item->leftItem), m_durationBefore, after, std::int64_t(m_slider->maximum()),
        m_transition->getMatchMode()));
}

// The panel changes nothing itself; the signal carries the index of the transition's source clip
// to whoever is connected.
void CTNTransitionEditPanel::on_btnApplyAllClicked(bool)
{
    if (m_transition)
        emit signalTransitionApplyAll(uint(m_transition->getSourceClipIndex()));
}
