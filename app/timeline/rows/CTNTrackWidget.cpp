#include "CTNTrackWidget.h"

#include "CTNClipData.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrack.h"
#include "CTNVideoTransition.h"
#include "TNTimeUnits.h"

#include <QMap>

#include <algorithm>

namespace {

// A join without a transition yet shows the length a new one gets.
constexpr std::int64_t kDefaultTransitionLength = 1000;

} // namespace

int CTNTrackWidget::rowKindFor(int clipKind, bool mainRow)
{
    switch (clipKind) {
    case STNClipViewFields::kVideoClip:
        return mainRow ? kMainRow : kVideoRow;
    case STNClipViewFields::kAudioClip:
        return kAudioRow;
    case STNClipViewFields::kPackagedTransition:
    case STNClipViewFields::kBuiltinTransition:
        return -1;
    case STNClipViewFields::kSticker:
        return kStickerRow;
    case STNClipViewFields::kTimelineEffect:
    case STNClipViewFields::kTimelineFilter:
        return kEffectRow;
    case STNClipViewFields::kAdjustment:
        return kAdjustmentRow;
    default:
        return kCaptionRow;
    }
}

QRect CTNTrackWidget::clipRect(const CTNClipData* view)
{
    return QRect(CTNTimelineWidgetManager::getInstance()->timeToRowX(view->inPoint), 0, view->viewWidth(),
        view->viewHeight());
}

QColor CTNTrackWidget::clipColor(const CTNClipData* view)
{
    static const QMap<int, QColor> colours = {
        { STNClipViewFields::kVideoClip, QColor(13, 41, 78) },
        { STNClipViewFields::kAudioClip, QColor(13, 68, 88) },
        { STNClipViewFields::kPackagedTransition, QColor(0, 0, 0, 100) },
        { STNClipViewFields::kBuiltinTransition, QColor(0, 0, 0, 100) },
        { 4, QColor(139, 102, 65) },
        { 5, QColor(139, 102, 65) },
        { STNClipViewFields::kCompoundCaption, QColor(152, 60, 82) },
        { 7, QColor(232, 160, 25) },
        { 8, QColor(102, 75, 167) },
        { STNClipViewFields::kSticker, QColor(209, 161, 0) },
        { STNClipViewFields::kTimelineEffect, QColor(65, 134, 131) },
        { STNClipViewFields::kTimelineFilter, QColor(65, 68, 134) },
        { STNClipViewFields::kAdjustment, QColor(38, 113, 160) },
    };
    return colours.value(view->kind, QColor(13, 41, 78));
}

CTNTrackWidget::CTNTrackWidget(int trackType, CTNTrack* track, bool frozen)
    : m_frozen(frozen)
    , m_track(track)
    , m_trackType(trackType)
{
}

CTNTrackWidget::~CTNTrackWidget() = default;

bool CTNTrackWidget::acceptsClip(const STNClipViewFields& view) const
{
    const int kind = rowKindFor(view.kind, m_trackType == kMainRow);
    return kind == m_trackType || (kind == kVideoRow && m_trackType == kMainRow);
}

QSharedPointer<CTNClipData> CTNTrackWidget::getSharedClipDataByIndex(int index) const
{
    return index >= 0 && index < m_clipList.size() ? m_clipList[index] : nullptr;
}

int CTNTrackWidget::indexOfClipData(const STNClipViewFields* view) const
{
    for (int index = 0; index < m_clipList.size(); ++index)
        if (static_cast<const STNClipViewFields*>(m_clipList[index].data()) == view)
            return index;
    return -1;
}

int CTNTrackWidget::getInsertIndexForTime(std::int64_t time) const
{
    for (int index = 0; index < m_clipList.size(); ++index)
        if (m_clipList[index]->inPoint > time)
            return index;
    return m_clipList.size();
}

QSharedPointer<CTNClipData> CTNTrackWidget::getTransitionAfterIndex(int index) const
{
    const CTNClipData* left = getClipDataByIndex(index);
    return left ? transitionViewOf(left) : nullptr;
}

CTNClip* CTNTrackWidget::getModelClipByIndex(int index) const
{
    return m_track ? m_track->getClipByIndex(index) : nullptr;
}

CTNTransition* CTNTrackWidget::getModelTransitionAfter(const STNClipViewFields* transitionView) const
{
    if (!m_track || !transitionView)
        return nullptr;
    return m_track->getTransitionBySourceClipIndex(indexOfClipData(transitionView->leftItem));
}

void CTNTrackWidget::insertClipData(int index, const QSharedPointer<CTNClipData>& view)
{
    if (!view || m_clipList.contains(view))
        return;
    view->ownerTrack = this;
    m_clipList.insert(std::clamp(index, 0, int(m_clipList.size())), view);
}

void CTNTrackWidget::insertClipDataAtTime(std::int64_t time, const QSharedPointer<CTNClipData>& view)
{
    if (!view || m_clipList.contains(view))
        return;
    int index = 0;
    while (index < m_clipList.size() && m_clipList[index]->inPoint < time)
        ++index;
    shiftClips(index, m_clipList.size() - 1, view->length());
    insertClipData(index, view);
}

QSharedPointer<CTNClipData> CTNTrackWidget::takeClipDataAt(int index)
{
    if (index < 0 || index >= m_clipList.size())
        return nullptr;
    return m_clipList.takeAt(index);
}

void CTNTrackWidget::shiftClips(int from, int to, std::int64_t delta)
{
    for (int index = std::max(from, 0); index <= to && index < m_clipList.size(); ++index) {
        CTNClipData& view = *m_clipList[index];
        view.setTimeRange(view.inPoint + delta, view.outPoint + delta, false);
    }
}

void CTNTrackWidget::shiftClipsLeft(int fromIndex, std::int64_t delta)
{
    shiftClips(fromIndex, m_clipList.size() - 1, -delta);
}

void CTNTrackWidget::layoutTransitions()
{
    QList<QSharedPointer<CTNClipData>> views;
    if (m_trackType == kMainRow || m_trackType == kVideoRow) {
        for (int index = 0; index + 1 < m_clipList.size(); ++index) {
            CTNClipData* left = m_clipList[index].data();
            if (left->outPoint != m_clipList[index + 1]->inPoint)
                continue;
            QSharedPointer<CTNClipData> view = transitionViewOf(left);
            if (!view) {
                view = QSharedPointer<CTNClipData>::create();
                view->kind = STNClipViewFields::kPackagedTransition;
                view->trimOut = kDefaultTransitionLength;
            }
            view->ownerTrack = this;
            view->leftItem = left;
            auto* transition
                = qobject_cast<CTNVideoTransition*>(m_track ? m_track->getTransitionBySourceClipIndex(index) : nullptr);
            view->hasTransition = transition != nullptr;
            if (transition) {
                const bool builtin = transition->getKind() == CTNVideoTransition::kBuiltin;
                view->kind = builtin ? STNClipViewFields::kBuiltinTransition : STNClipViewFields::kPackagedTransition;
                view->builtinTransitionName = builtin ? transition->getNameOrPackageId() : QString();
                view->displayName = builtin ? transition->getDisplayName() : transition->getNameOrPackageId();
                view->trimIn = 0;
                view->trimOut = tnUsToMs(transition->getDuration());
            }
            view->mediaLength = view->trimOut - view->trimIn;
            const std::int64_t half = view->mediaLength / 2;
            view->setTimeRange(left->outPoint - half, left->outPoint - half + view->mediaLength, false);
            views.append(view);
        }
    }
    m_transitionList = views;
}

QSharedPointer<CTNClipData> CTNTrackWidget::transitionViewOf(const CTNClipData* leftClip) const
{
    for (const QSharedPointer<CTNClipData>& view : m_transitionList)
        if (view->leftItem == leftClip)
            return view;
    return nullptr;
}

void CTNTrackWidget::splitKeyframes(std::int64_t cutTime, int index, bool gap)
{
    CTNClipData* head = getClipDataByIndex(index);
    CTNClipData* tail = getClipDataByIndex(index + (gap ? 2 : 1));
    if (!head || !tail || head->keyframes.size() <= 1)
        return;
    const std::int64_t offset = (cutTime - head->inPoint) * 1000;
    for (auto at = head->keyframes.lowerBound(offset); at != head->keyframes.end();) {
        tail->keyframes.insert(at.key() - offset, at.value());
        at = head->keyframes.erase(at);
    }
}
