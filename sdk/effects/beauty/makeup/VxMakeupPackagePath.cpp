#include "VxMakeupPackagePath.h"

#include "CVxDir.h"
#include "CVxMessageLogger.h"
#include "CVxStringList.h"

bool VxResolveMakeupPackageFile(
    const CVxString& folder, const CVxString& source, std::int32_t layerId, CVxString* resolved)
{
    const CVxString steps = CVxDir::fromNativeSeparators(source);
    const bool absolute = steps.startsWith(CVxChar('/')) || steps.startsWith(CVxChar(':'))
        || (steps.size() > 1 && steps.at(1) == CVxChar(':'));
    bool climbs = false;
    for (const CVxString& step : steps.split(CVxChar('/')))
        climbs = climbs || step == CVxString("..");
    const CVxString root = CVxDir::cleanPath(CVxDir::fromNativeSeparators(folder));
    const CVxString joined = CVxDir::cleanPath(root + CVxString("/") + steps);
    if (steps.isEmpty() || absolute || climbs || root.isEmpty() || !joined.startsWith(root + CVxString("/"))) {
        CVxMessageLogger().error("Skipping makeup layer %d: its file %s is not inside its package", layerId,
            source.toUtf8().constData());
        return false;
    }
    *resolved = joined;
    return true;
}
