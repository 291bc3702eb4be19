// Installs this library's answers for app_common's dialogs and app_net's speech recognition before
// main. Linked as an object into every program that links app_bridge, since nothing refers to it.
#include "CTNEngineManager.h"
#include "CVxMediaFileConvertor.h"
#include "ITNDraftRatioNames.h"
#include "ITNSpeechConvertor.h"

namespace {

// The ratios the draft holds timelines of, from the bridge (made when there is none yet).
class CBridgeDraftRatioNames : public ITNDraftRatioNames {
public:
    QStringList draftRatioNames() const override { return CTNEngineManager::instance()->getRatioTimelineData().keys(); }
};

// Speech recognition cuts the clips' sound through the bridge's convertor.
class CBridgeSpeechConvertor : public ITNSpeechConvertor {
public:
    std::int64_t convert(CVxFileConvertGetter* getter, const CVxString& inputPath, const CVxString& outputPath,
        std::int64_t start, std::int64_t end, const CVxSettingsMap& settings) const override
    {
        CVxMediaFileConvertor* convertor = CTNEngineManager::instance()->getMediaFileConvertor();
        return convertor ? convertor->convertMediaFile(getter, inputPath, outputPath, start, end, 0, settings) : 0;
    }
    void cancel() const override
    {
        if (CVxMediaFileConvertor* convertor = CTNEngineManager::instance()->getMediaFileConvertor())
            convertor->cancelTask();
    }
};

const struct SBridgeStartup {
    SBridgeStartup()
    {
        installDraftRatioNames(&ratioNames);
        installSpeechConvertor(&speechConvertor);
    }
    CBridgeDraftRatioNames ratioNames;
    CBridgeSpeechConvertor speechConvertor;
} kBridgeStartup;

} // namespace
