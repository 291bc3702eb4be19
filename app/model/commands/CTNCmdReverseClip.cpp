#include "CTNCmdReverseClip.h"

#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNTrack.h"
#include "SVxAVFileInfo.h"

#include <QFileInfo>

#include <cmath>

namespace {

const QString kNeedReverse = QStringLiteral("ZVTemplate-FootageNeedReverse");

bool isM3u8File(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("m3u8"), Qt::CaseInsensitive) == 0;
}

// A keyframe at t within a clip of the length goes to length - t on the 1/30 s grid; those that
// fall outside the clip go.
TNKeyframeTable mirroredInTime(const TNKeyframeTable& keyframes, std::int64_t length)
{
    constexpr double kFramesPerMicrosecond = 30.0 / 1000000.0;
    TNKeyframeTable mirrored;
    for (auto it = keyframes.cbegin(); it != keyframes.cend(); ++it) {
        const std::int64_t frame = std::llround(double(length - it.key()) * kFramesPerMicrosecond);
        const std::int64_t time = frame * 1000000 / 30;
        if (time >= 0 && time <= length)
            mirrored.insert(time, it.value());
    }
    return mirrored;
}

} // namespace

CTNCmdReverseClip::CTNCmdReverseClip(ITNTimelineEditor* editor, int row, int index)
    : m_index(index)
    , m_row(row)
    , m_editor(editor)
{
}

CTNCmdReverseClip::~CTNCmdReverseClip() = default;

bool CTNCmdReverseClip::redo()
{
    // After an undo that could not switch back the clip still plays as this redo left it.
    if (!m_switched)
        m_switched = toggle();
    return m_switched;
}

void CTNCmdReverseClip::undo()
{
    if (m_switched && toggle())
        m_switched = false;
}

bool CTNCmdReverseClip::toggle()
{
    CTNTrackWidget* row = m_editor->trackWidgetAt(m_row);
    CTNTrack* track = row ? m_editor->modelTrack(row) : nullptr;
    const TNClipViewPtr view = track ? m_editor->getClipDataByIndex(row, m_index) : nullptr;
    CTNClip* clip = view ? track->getClipByIndex(m_index) : nullptr;
    if (!clip)
        return false;
    const QString current = clip->getFilePath();
    const QString source = clip->getOriPath();
    bool switched = false;
    bool toReversed = true;
    if (current == source) {
        QString reversed = clip->getReversePath();
        if (reversed.isEmpty() || !QFileInfo::exists(reversed))
            reversed = isM3u8File(source) ? m_editor->reverseNetFile(row, source)
                                          : m_editor->reverseLocalFile(row, source);
        switched = !reversed.isEmpty() && switchFile(*clip, reversed, true);
    } else if (current == clip->getReversePath()) {
        toReversed = false;
        switched = switchFile(*clip, source, false);
    }
    if (!switched) {
        m_editor->showReverseResult(false, false);
        return false;
    }
    m_editor->showReverseResult(toReversed, true);
    m_editor->reloadClipFile(row, m_index);
    view->keyframes = mirroredInTime(view->keyframes, view->length() * 1000);
    return true;
}

bool CTNCmdReverseClip::switchFile(CTNClip& clip, const QString& path, bool toReversed)
{
    SVxAVFileInfo info {};
    if (!CTNEngineManager::instance()->getAVFileInfo(clip.getOriPath(), &info))
        return false;
    const std::int64_t trimOut = clip.getTrimOut();
    if (!clip.changeFilePath(path, toReversed, toReversed))
        return false;
    clip.moveTrimPoint(info.duration - trimOut - clip.getTrimIn());
    clip.setAttachment(kNeedReverse, toReversed ? QStringLiteral("true") : QStringLiteral("false"));
    return true;
}
