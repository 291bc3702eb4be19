#include "VxDisplayOutputs.h"

// No platform service here reports an output's colour space, so no display counts as HDR and the
// live window stays on its SDR path.
bool VxFirstAdapterOutputs(std::vector<SVxDisplayOutput>* out)
{
    if (out)
        out->clear();
    return false;
}
