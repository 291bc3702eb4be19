/*
 * Writes the angle through one apply for both directions, as a plain value or at a keyframe. The
 * first run records the keyframe time and what stood there; later runs reuse that record.
 */
#include "CTNCmdRotateClip.h"

#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TNEditorSteps.h"

namespace {

constexpr const char* kRotation = "Rotation";

bool hasKeyframeAt(const CTNFilter& fx, std::int64_t time)
{
    VxFxKeyframeMap keyframes;
    fx.getParamKeyframes(kRotation, &keyframes);
    return keyframes.count(time) > 0;
}

} // namespace

CTNCmdRotateClip::CTNCmdRotateClip(ITNTimelineEditor* editor, int row, int index, float oldAngle, float newAngle)
    : m_index(index)
    , m_row(row)
    , m_oldAngle(oldAngle)
    , m_newAngle(newAngle)
    , m_editor(editor)
{
}

CTNCmdRotateClip::~CTNCmdRotateClip() = default;

bool CTNCmdRotateClip::redo()
{
    return apply(m_newAngle, false);
}

void CTNCmdRotateClip::undo()
{
    apply(m_oldAngle, true);
    m_undone = true;
}

bool CTNCmdRotateClip::apply(float angle, bool isUndo)
{
    CTNVideoClip* clip = TNEditorSteps::videoClipAt(*m_editor, m_row, m_index);
    CTNTrackWidget* row = m_editor->trackWidgetAt(m_row);
    const TNClipViewPtr view = clip ? m_editor->getClipDataByIndex(row, m_index) : nullptr;
    if (!view)
        return false;
    clip->setDisableAmbiguousCrop(true);
    CTNVideoClipFilter* fx = clip->getPropertyVideoFx();
    if (!fx)
        return false;
    const bool keyframed = fx->hasKeyframes(kRotation);
    // Taken before the write and never on a later redo, so both directions keep to the same
    // keyframe even if the editor's time has moved since.
    if (keyframed && !isUndo && !m_undone) {
        m_keyframeTime = m_editor->keyFrameTime(*view);
        m_keptKeyframe = hasKeyframeAt(*fx, m_keyframeTime);
        m_keptValue = fx->getFloatValAtTime(kRotation, m_keyframeTime);
    }
    // Without keyframes undo writes the old angle; with them it uses the kept value instead, or
    // removes the keyframe when none stood there, so the curve is as before.
    if (!keyframed)
        fx->setFloatVal(kRotation, angle);
    else if (!isUndo)
        fx->setFloatValAtTime(kRotation, angle, m_keyframeTime);
    else if (m_keptKeyframe)
        fx->setFloatValAtTime(kRotation, m_keptValue, m_keyframeTime);
    else
        fx->removeParamKeyframeAtTime(kRotation, m_keyframeTime);
    m_editor->refreshKeyframes(view.data());
    m_editor->emitUpdateTrack();
    return true;
}
