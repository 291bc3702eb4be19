#include "ITNDraftRatioNames.h"

namespace {

// Written before main by the bridge's start-up, read afterwards on the GUI thread.
const ITNDraftRatioNames* s_draftRatioNames = nullptr;

} // namespace

void installDraftRatioNames(const ITNDraftRatioNames* names)
{
    s_draftRatioNames = names;
}

const ITNDraftRatioNames* draftRatioNames()
{
    return s_draftRatioNames;
}
