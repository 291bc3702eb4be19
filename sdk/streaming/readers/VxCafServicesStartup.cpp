// Gives the effect framework, before main, what it asks of the animation readers: the opener of
// ".caf" files and the creator of the frame cache its resource managers share between effects.
// The file exists only for that static object, so it is linked as an object into every program
// that links sdk_streaming.
#include "CVxCafAsyncCacheManager_p.h"
#include "CVxCafEffectFile_p.h"

namespace {

std::unique_ptr<CVxCafCacheManagerBase> createAsyncCacheManager(CVxThreadPool* pool, std::int32_t frameLimit)
{
    if (!pool)
        return nullptr;
    return std::make_unique<CVxCafAsyncCacheManager>(pool, frameLimit);
}

const struct SCafServicesInstaller {
    SCafServicesInstaller()
    {
        VxInstallCafFileOpener(std::make_shared<CVxCafEffectFileOpener>());
        VxInstallCafCacheManagerCreator(createAsyncCacheManager);
    }
    ~SCafServicesInstaller()
    {
        VxInstallCafCacheManagerCreator(nullptr);
        VxInstallCafFileOpener(nullptr);
    }
} kInstaller;

} // namespace
