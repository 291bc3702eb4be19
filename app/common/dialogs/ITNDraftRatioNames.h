#pragma once

#include <QStringList>

// Where the draft settings dialog gets the aspect ratios a draft may default to: the engine
// bridge, a layer above, installs its answer before main.
class ITNDraftRatioNames {
public:
    virtual ~ITNDraftRatioNames() = default;
    // The names of the ratios the draft holds timelines of, in order.
    virtual QStringList draftRatioNames() const = 0;
};

void installDraftRatioNames(const ITNDraftRatioNames* names);
// Null until installed.
const ITNDraftRatioNames* draftRatioNames();
