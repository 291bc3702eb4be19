/*
 * Switches a clip between its source file and its reversed file, choosing the direction by
 * comparing the clip's current path with both. Redo and undo share one toggle, so m_switched must
 * tell whether a switch is in force; without it an undo after a failed redo would reverse the
 * clip.
 */
#include "CTNCmdReverseClip.h"

#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNTrack.h"
#include "SVxAVFileInfo.h"

#include <QFileInfo>

namespace {

const QString kNeedReverse = QStringLiteral("ZVTemplate-FootageNeedReverse");

bool isM3u8File(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("m3u8"), Qt::CaseInsensitive) == 0;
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

// A failed switch back leaves m_switched set, so the next redo reports success without toggling.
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
        // A stored path counts only while its file exists; otherwise the row makes the copy again.
        // An empty answer means there is no copy to switch to.
        if (reversed.isEmpty() || !QFileInfo::exists(reversed))
            reversed = isM3u8File(source) ? m_editor->reverseNetClip(row, source)
                                          : m_editor->reverseLocalClip(row, source);
        // A path that matches neither file leaves switched false and is reported as a failure.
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
    m_editor->reverseKeyframes(view.data());
    // The twin in the frozen copy shares the model clip, whose keyframes are already reversed, so
    // its view is only refreshed.
    if (CTNTrackWidget* other = m_editor->otherMainTrackWidget(row))
        if (const TNClipViewPtr twin = m_editor->getClipDataByIndex(other, m_index))
            m_editor->refreshKeyframes(twin.data());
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
    // Moves the range to its mirror image: in a 10 s file a range of 2 to 5 moves by 10 - 5 - 2 =
    // 3 to 5 to 8. Going back gives 10 - 8 - 5 = -3 and so 2 to 5 again.
    clip.moveTrimPoint(info.duration - trimOut - clip.getTrimIn());
    clip.setAttachment(kNeedReverse, toReversed ? QStringLiteral("true") : QStringLiteral("false"));
    return true;
}
