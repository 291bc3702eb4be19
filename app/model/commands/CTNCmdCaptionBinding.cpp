/*
 * Binds the selected captions to the selected media clip, or takes bindings off. A binding is kept
 * on two sides, in the caption's tag and in the clip's auto caption list, where Z value and in
 * point name the caption; both must change together. Redo classifies the selection and runs bind,
 * unbindFrom or unbindAll, which record tags and lists before changing them. Undo writes those
 * records back, and the views then follow the model again.
 */
#include "CTNCmdCaptionBinding.h"

#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNTimelineCaption.h"
#include "ITNTimelineEditor.h"
#include "TNCaptionBindingSelection.h"

namespace {

const QString kAllApplyKey = QStringLiteral("isAllApply");
const QString kAutoCaptionKey = QStringLiteral("AutoCaptionlist");

} // namespace

CTNCmdCaptionBinding::CTNCmdCaptionBinding(
    ITNTimelineEditor* editor, bool bind, const QList<STNClipViewFields*>& selection)
    : m_editor(editor)
    , m_bind(bind)
    , m_selection(selection)
{
}

CTNCmdCaptionBinding::~CTNCmdCaptionBinding() = default;

bool CTNCmdCaptionBinding::redo()
{
    const STNBindingSelection classified = classifyBindingSelection(m_selection);
    if (!classified.usable())
        return false;
    // Each redo starts its records anew, so undo returns to the state just before the latest run.
    m_previousLists.clear();
    m_previousTags.clear();
    m_captions.clear();
    for (STNClipViewFields* view : classified.captions)
        if (CTNTimelineCaption* caption = captionOfView(*view))
            m_captions.append(caption);
    CTNClip* clip = classified.media.isEmpty() ? nullptr : m_editor->modelClipOf(*classified.media.first());
    // A media view without a model clip ends the command before any tag or list has changed. With
    // no media view selected, clip is null and only unbindAll can still run.
    if (!classified.media.isEmpty() && !clip)
        return false;
    bool changed = false;
    if (m_bind)
        changed = clip && bind(*clip);
    else
        changed = clip ? unbindFrom(*clip) : classified.anyBound && unbindAll();
    if (changed)
        followBindings();
    return changed;
}

void CTNCmdCaptionBinding::undo()
{
    // The lists are keyed by place and not by pointer, so a clip that was made again at the same
    // place still gets its list back.
    for (auto list = m_previousLists.cbegin(); list != m_previousLists.cend(); ++list)
        if (CTNClip* clip = clipAt(list.key()))
            clip->setAttachment(kAutoCaptionKey, list.value());
    // The tag goes back as the text recorded from it; a caption that was unbound gets its empty
    // tag again.
    for (const auto& [caption, tag] : m_previousTags)
        if (caption)
            caption->setAttachment(QStringLiteral("clipTag"), tag);
    followBindings();
}

// The media views take their bound caption views from the lists again: the clip edits shift the
// views they hold.
void CTNCmdCaptionBinding::followBindings()
{
    m_editor->followModelCaptions();
    m_editor->emitClipClicked(nullptr);
}

bool CTNCmdCaptionBinding::bind(CTNClip& clip)
{
    recordList(clip);
    const TNClipLocation location = locationOfClip(clip);
    TNAutoCaptionList added;
    for (CTNTimelineCaption* caption : m_captions) {
        recordTag(*caption);
        const bool tagged = !caption->getClipTag().isEmpty();
        const TNClipLocation bound = caption->getClipTagInfo();
        if (!tagged || !(bound == location)) {
            // A caption bound elsewhere first leaves the other clip's list, so it does not stand
            // in two lists. When that clip is not found, the caption is passed over with its tag
            // unchanged.
            if (tagged) {
                CTNClip* previous = clipAt(bound);
                if (!previous)
                    continue;
                recordList(*previous);
                previous->removeAutoCaption(caption->getZValue(), caption->getInPoint());
            }
            caption->setClipTag(location);
            added.emplace(caption->getZValue(), caption->getInPoint());
        }
        // Captions that were already bound to this clip are marked too, not just the newly bound
        // ones.
        caption->setAttachment(kAllApplyKey, QStringLiteral("true"));
    }
    if (!added.empty())
        clip.addAutoCaptions(added);
    return true;
}

bool CTNCmdCaptionBinding::unbindFrom(CTNClip& clip)
{
    recordList(clip);
    const TNClipLocation location = locationOfClip(clip);
    TNAutoCaptionList removed;
    for (CTNTimelineCaption* caption : m_captions) {
        recordTag(*caption);
        // Captions bound to another clip or to none stay as they are. Their tag is recorded all
        // the same, and undo writes the same text back.
        if (caption->getClipTag().isEmpty() || !(caption->getClipTagInfo() == location))
            continue;
        removed.emplace(caption->getZValue(), caption->getInPoint());
        caption->clearClipTag();
        caption->setAttachment(kAllApplyKey, QString());
    }
    if (!removed.empty())
        clip.removeAutoCaptions(removed);
    return true;
}

bool CTNCmdCaptionBinding::unbindAll()
{
    // Grouped by clip, so each clip's list is recorded and changed once, however many of its
    // captions are selected.
    QMap<TNClipLocation, TNAutoCaptionList> byClip;
    for (CTNTimelineCaption* caption : m_captions) {
        recordTag(*caption);
        if (caption->getClipTag().isEmpty())
            continue;
        // The location comes from the tag, so it must be read before the tag is cleared.
        const TNClipLocation location = caption->getClipTagInfo();
        const int zValue = caption->getZValue();
        caption->clearClipTag();
        caption->setAttachment(kAllApplyKey, QString());
        byClip[location].emplace(zValue, caption->getInPoint());
    }
    for (auto entry = byClip.cbegin(); entry != byClip.cend(); ++entry) {
        if (CTNClip* clip = clipAt(entry.key())) {
            recordList(*clip);
            clip->removeAutoCaptions(entry.value());
        }
    }
    return true;
}

void CTNCmdCaptionBinding::recordList(const CTNClip& clip)
{
    const TNClipLocation location = locationOfClip(clip);
    // The first record wins. When two captions leave the same clip, its list has already lost one
    // by the second call, and only the first text still holds both.
    if (!m_previousLists.contains(location))
        m_previousLists.insert(location, clip.getAttachment(kAutoCaptionKey));
}

void CTNCmdCaptionBinding::recordTag(CTNTimelineCaption& caption)
{
    m_previousTags.append({ &caption, caption.getClipTag() });
}

CTNClip* CTNCmdCaptionBinding::clipAt(const TNClipLocation& location) const
{
    return CTNEngineManager::getClipByLocation(
        m_editor->timeline(), location.clipIndex, location.trackIndex, location.trackType);
}
