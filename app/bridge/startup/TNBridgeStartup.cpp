// Installs this library's answers for app_common's dialogs before main. Linked as an object into
// every program that links app_bridge, since nothing refers to it.
#include "CTNEngineManager.h"
#include "ITNDraftRatioNames.h"

namespace {

// The ratios the draft holds timelines of, from the bridge (made when there is none yet).
class CBridgeDraftRatioNames : public ITNDraftRatioNames {
public:
    QStringList draftRatioNames() const override { return CTNEngineManager::instance()->getRatioTimelineData().keys(); }
};

const struct SBridgeStartup {
    SBridgeStartup() { installDraftRatioNames(&ratioNames); }
    CBridgeDraftRatioNames ratioNames;
} kBridgeStartup;

} // namespace
