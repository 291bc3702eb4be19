#pragma once

#include "CTNCommand.h"
#include "ITNTransitionPanels.h"

// Records a transition's new duration, set with the transition panel's slider before the command:
// the first redo changes nothing, later ones set the new duration, undo the old one, each time with
// the transition's match mode, and the panel shows the transition again. The transition is found
// on the bridge's main timeline by its video track and the index of the clip before it.
class CTNCmdTransEdit : public CTNCommand {
    Q_OBJECT

public:
    // Durations in microseconds, the slider's maximum in milliseconds; the panel may be null.
    CTNCmdTransEdit(ITNTransitionEditPanel* panel, int trackIndex, int clipIndex, std::int64_t oldDuration,
        std::int64_t newDuration, std::int64_t sliderMaximum, int matchMode);
    ~CTNCmdTransEdit() override;

    bool redo() override;
    void undo() override;

private:
    bool applyDuration(std::int64_t duration);

    bool m_undone = false;
    int m_clipIndex;
    int m_trackIndex;
    std::int64_t m_oldDuration;
    std::int64_t m_newDuration;
    std::int64_t m_sliderMaximum;
    int m_matchMode;
    ITNTransitionEditPanel* m_panel;
};
