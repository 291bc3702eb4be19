// Reads arbitrary bytes as a makeup package's description, for the full package and for one
// feature's, from a folder of its own so that the 3D layers' material files resolve there. Whatever
// it holds, every kept feature has layers and a unique id, a feature's own package keeps only that
// feature, no kept layer is empty, and each view leads back to its layer.
#include "CVxMakeupDescription.h"
#include "CVxMakeupDescriptionEffect.h"
#include "CVxMakeupEffectLayer.h"
#include "CVxMakeupRegistry.h"
#include "CVxMessageLogger.h"
#include "FuzzScratchFolder.h"

#include <cstdint>
#include <cstdlib>

namespace {

const CFuzzScratchFolder* g_folder = nullptr;

void checkDescription(const CVxMakeupDescription& description, std::int32_t packageType)
{
    for (const auto& effect : description.effects()) {
        if (effect->id().isEmpty() || effect->layers().empty() || description.findEffect(effect->id()) != effect.get())
            std::abort();
        if (packageType != 0 && CVxMakeupRegistry::packageType(effect->id()) != packageType)
            std::abort();
        const std::vector<SVxMakeupPackageLayer>& views = effect->layerSet().layers;
        if (views.size() != effect->layers().size())
            std::abort();
        for (std::size_t i = 0; i < views.size(); ++i) {
            if (effect->layers()[i]->isEmpty() || effect->layerOf(views[i]) != effect->layers()[i].get())
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0); // every broken document logs
    static const CFuzzScratchFolder folder("fuzz-makeup-description");
    g_folder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 1 << 16)
        return 0;
    static CVxMakeupRegistry registry;
    // The first byte picks the slot, so that single-feature packages are read as well; the rest is the file.
    const std::int32_t packageType = data[0] % 10;
    const CVxString path = g_folder->write("makeup.xml", data + 1, size - 1);
    if (const auto description = CVxMakeupDescription::load(&registry, path, packageType))
        checkDescription(*description, packageType);
    return 0;
}
