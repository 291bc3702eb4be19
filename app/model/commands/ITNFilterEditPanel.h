#pragma once

#include <QString>

class CTNFilter;

// The filter panel as the intensity command sees it: it shows the effect whose intensity the
// command set, under the title it had, and announces the change.
//
// Threads: GUI thread only.
class ITNFilterEditPanel {
public:
    virtual void showFilterIntensity(CTNFilter* filter, const QString& title) = 0;
    virtual void emitFilterParamChange() = 0;

protected:
    ITNFilterEditPanel() = default;
    ~ITNFilterEditPanel() = default;
};
