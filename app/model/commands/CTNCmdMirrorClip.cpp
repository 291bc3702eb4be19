/*
 * Mirrors a video clip by negating the horizontal scale of its mirror effect. Redo and undo are
 * the same step, as a second flip cancels the first: 1 becomes -1, then 1 again.
 */
#include "CTNCmdMirrorClip.h"

#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TNEditorSteps.h"
#include "TNMirrorEffect.h"

CTNCmdMirrorClip::CTNCmdMirrorClip(ITNTimelineEditor* editor, int row, int index)
    : m_index(index)
    , m_row(row)
    , m_editor(editor)
{
}

CTNCmdMirrorClip::~CTNCmdMirrorClip() = default;

bool CTNCmdMirrorClip::redo()
{
    return flip();
}

void CTNCmdMirrorClip::undo()
{
    flip();
}

bool CTNCmdMirrorClip::flip()
{
    CTNVideoClip* clip = TNEditorSteps::videoClipAt(*m_editor, m_row, m_index);
    CTNVideoClipFilter* fx = clip ? TNMirrorEffect::getOrCreate(*clip) : nullptr;
    // With no clip at the place, or no effect to be had, the redo fails and nothing is flipped.
    if (!fx)
        return false;
    fx->setFloatVal("Scale X", -float(fx->getFloatVal("Scale X")));
    return true;
}
