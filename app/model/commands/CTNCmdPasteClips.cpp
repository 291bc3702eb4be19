/*
 * Hands the paste makers to the group, which runs them.
 */
#include "CTNCmdPasteClips.h"

CTNCmdPasteClips::CTNCmdPasteClips(ITNTimelineEditor* editor, const QList<PasteMaker>& makers)
    : CTNCmdEditGroup(editor, editMakers(makers))
{
}

CTNCmdPasteClips::~CTNCmdPasteClips() = default;
