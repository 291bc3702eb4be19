#pragma once

#include "CTNCmdEditGroup.h"
#include "CTNCmdPasteClip.h"

// Pastes several copied items at once as one edit: each is a single paste, made at its turn where
// the pastes before it left room (one made nowhere is left out).
class CTNCmdPasteClips : public CTNCmdEditGroup {
    Q_OBJECT

public:
    // The item's paste at its place now; null when it goes nowhere.
    using PasteMaker = std::function<QSharedPointer<CTNCmdPasteClip>()>;

    CTNCmdPasteClips(ITNTimelineEditor* editor, const QList<PasteMaker>& makers);
    ~CTNCmdPasteClips() override;
};
