// Reads arbitrary bytes as a theme.xml for 16:9 and 9:16, its effects checked against the
// registry's video effects, and asks every clip and cut for its effects.
#include "SVxThemeDescription.h"
#include "VxAppFxRegistry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

const CVxAppFxDesc* registeredEffect(const CVxByteArray& name)
{
    static std::map<CVxByteArray, std::unique_ptr<CVxAppFxDesc>> descriptors;
    if (!VxVideoAppFxRegistry().factories.count(name))
        return nullptr;
    std::unique_ptr<CVxAppFxDesc>& descriptor = descriptors[name];
    if (!descriptor)
        descriptor = createVideoAppFxDesc(name.constData());
    return descriptor.get();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CVxByteArray document(reinterpret_cast<const char*>(data), int(size));
    for (int ratio : { 0x1, 0x4 }) {
        SVxThemeDescription description;
        description.folder = CVxString("/theme/");
        description.readDocument(document, ratio, registeredEffect);
        for (const CVxString& path : description.musicFiles) {
            if (path.isEmpty())
                std::abort();
        }
        for (std::uint32_t i = 0; i < 4; ++i) {
            description.clipFiltersFor(4, i);
            description.transitionFor(4, i);
        }
        for (const SVxThemeFxDescription& fx : description.clipFilters) {
            if (fx.period < 1 || fx.name.isEmpty())
                std::abort();
            // Only a param that was kept may be marked as a path.
            for (const CVxByteArray& id : fx.pathParams) {
                const auto named = [&](const auto& param) { return param.first == id; };
                if (std::none_of(fx.params.begin(), fx.params.end(), named))
                    std::abort();
            }
        }
    }
    return 0;
}
