#pragma once

#include "CTNCmdDelClip.h"
#include "CTNCmdEditGroup.h"

// Deletes several items at once as one edit: each is a single delete, made at its turn (an item
// gone by then, as a bound caption its clip took along, is left out).
class CTNCmdDelClips : public CTNCmdEditGroup {
    Q_OBJECT

public:
    // The item's delete at its place now; null when the item is no longer on the timeline.
    using DeleteMaker = std::function<QSharedPointer<CTNCmdDelClip>()>;

    CTNCmdDelClips(ITNTimelineEditor* editor, const QList<DeleteMaker>& makers);
    ~CTNCmdDelClips() override;
};
