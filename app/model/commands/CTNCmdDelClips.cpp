/*
 * Passes the delete makers to the edit group, which runs them.
 */
#include "CTNCmdDelClips.h"

CTNCmdDelClips::CTNCmdDelClips(ITNTimelineEditor* editor, const QList<DeleteMaker>& makers)
    : CTNCmdEditGroup(editor, editMakers(makers))
{
}

CTNCmdDelClips::~CTNCmdDelClips() = default;
