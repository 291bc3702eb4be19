#include "CTNCmdRotateClip.h"

#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TNEditorSteps.h"

CTNCmdRotateClip::CTNCmdRotateClip(ITNTimelineEditor* editor, int row, int index, float oldAngle, float newAngle,
    std::int64_t keyframeTime)
    : m_index(index)
    , m_row(row)
    , m_oldAngle(oldAngle)
    , m_newAngle(newAngle)
    , m_keyframeTime(keyframeTime)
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
}

bool CTNCmdRotateClip::apply(float angle, bool isUndo)
{
    CTNVideoClip* clip = TNEditorSteps::videoClipAt(*m_editor, m_row, m_index);
    if (!clip)
        return false;
    clip->setDisableAmbiguousCrop(true);
    CTNVideoClipFilter* fx = clip->getPropertyVideoFx();
    if (!fx)
        return false;
    const bool keyframed = fx->hasKeyframes("Rotation");
    if (isUndo && keyframed)
        fx->removeParamKeyframeAtTime("Rotation", m_keyframeTime);
    else if (keyframed)
        fx->setFloatValAtTime("Rotation", angle, m_keyframeTime);
    else
        fx->setFloatVal("Rotation", angle);
    if (STNClipViewFields* view = m_editor->getClipDataByIndex(m_editor->trackWidgetAt(m_row), m_index).data())
        m_editor->refreshKeyframes(view);
    return true;
}
