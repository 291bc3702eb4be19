#pragma once

#include <QString>

#include <cstdint>

class CTNTransition;

// The transition panel as its duration command sees it: it shows a transition with its display
// name, its duration control ranging up to the maximum (milliseconds), without the control
// reporting the change, and announces a change.
//
// Threads: GUI thread only.
class ITNTransitionEditPanel {
public:
    virtual void setTransition(CTNTransition* transition, const QString& displayName, std::int64_t sliderMaximum) = 0;
    virtual void emitTransitionParamChange() = 0;

protected:
    ITNTransitionEditPanel() = default;
    ~ITNTransitionEditPanel() = default;
};

// The edit panel host as the apply-to-all commands see it: its announcements that a transition
// or a clip's sound was applied to all, the latter while its refresh on timeline changes is off.
//
// Threads: GUI thread only.
class ITNEditPanelHost {
public:
    virtual void emitTransitionApplyAll() = 0;
    virtual void emitApplyAll(bool sourceIsVideo) = 0;
    virtual void setRefreshOnTimelineChange(bool refresh) = 0;

protected:
    ITNEditPanelHost() = default;
    ~ITNEditPanelHost() = default;
};
