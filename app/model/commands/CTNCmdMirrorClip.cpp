#include "CTNCmdMirrorClip.h"

#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TNEditorSteps.h"

namespace {

const QString kMirrorEffect = QStringLiteral("Transform 2D");
const QString kMirrorTag = QStringLiteral("forMirror");
// Where a new mirror effect goes in the raw effect list (its end when shorter).
constexpr int kMirrorEffectIndex = 5;

CTNVideoClipFilter* mirrorEffectOf(CTNVideoClip& clip)
{
    for (int index = 0; index < clip.getRawFxCount(); ++index) {
        CTNVideoClipFilter* fx = clip.getRawFxByIndex(index);
        if (fx && fx->getAttachment(kMirrorTag) == QLatin1String("true") && fx->getName() == kMirrorEffect)
            return fx;
    }
    CTNVideoClipFilter* fx
        = clip.insertRawBuiltinFx(kMirrorEffect, qMin(kMirrorEffectIndex, clip.getRawFxCount()));
    if (fx)
        fx->setAttachment(kMirrorTag, QStringLiteral("true"));
    return fx;
}

} // namespace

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
    CTNVideoClipFilter* fx = clip ? mirrorEffectOf(*clip) : nullptr;
    if (!fx)
        return false;
    fx->setFloatVal("Scale X", -float(fx->getFloatVal("Scale X")));
    return true;
}
