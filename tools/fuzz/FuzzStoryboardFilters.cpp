// Reads arbitrary text as storyboard "effect" elements and hands each element's values to its
// filter class, as a render would, at a few times and scene scales: texts split into lists and
// regions, paths, menu texts, lengths and times of any value. What must hold for any input: every
// mapping finishes without a fault.
#include "CVxBaseEffectDescriptor.h"
#include "CVxEffectSettings.h"
#include "CVxStoryboardEffectInstanceContext.h"
#include "CVxStoryboardParamRegistry.h"
#include "VxStoryboardEffectElementReader.h"
#include "VxStoryboardFilterFactory.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// A descriptor that declares nothing: the settings take no value, so only the filters' own work
// is exercised.
class CEmptyDescriptor : public CVxBaseEffectDescriptor {
public:
    CEmptyDescriptor()
        : CVxBaseEffectDescriptor("fuzz")
    {
    }

protected:
    std::uint32_t GetFlags() override { return 0; }
};

void mapEverything(CVxStoryboardParamSet& set, IVxEffectDescriptor* descriptor, CVxExpressionVarCtx* vars)
{
    const std::unique_ptr<CVxStoryboardBaseFilter> filter = CreateStoryboardFilter(set.effectDef(), nullptr);
    if (!filter)
        return;
    filter->SetResourceFolder({ CVxString("/package"), false });
    CVxStoryboardEffectInstanceContext ctx(&set, nullptr, vars);
    const struct {
        double time;
        float pixelsPerUnit;
    } calls[] = { { 0, 1 }, { 1000.5, 2 }, { -40, 0 }, { 1e300, 1e30f }, { std::nan(""), 1 } };
    for (const auto& call : calls) {
        SVxStoryboardFilterRenderInfo info;
        info.inputPosition = { 100, 50, 0, 0 };
        info.inputRect = { -50, 25, 50, -25 };
        info.outputRect = { -40, 35, 60, -15 };
        info.pixelsPerUnit = call.pixelsPerUnit;
        info.time = call.time;
        IVxEffectSettings* raw = nullptr;
        descriptor->CreateEffectSettings(&raw);
        const CVxComPtr<IVxEffectSettings> settings(raw);
        filter->FillSettings(&ctx, &info, settings.get());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    static CVxStoryboardParamRegistry registry(false);
    static const CVxComPtr<CEmptyDescriptor> descriptor = [] {
        CVxComPtr<CEmptyDescriptor> made(new CEmptyDescriptor);
        made->Initialize(true);
        return made;
    }();
    CVxRefPtr<CVxExpressionVarCtx> vars(new CVxExpressionVarCtx);
    CVxXmlStreamReader reader(CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement || !(reader.name() == CVxLatin1String("effect")))
            continue;
        CVxStoryboardParamSet set(&registry);
        ParseStoryboardEffectElement(&set, reader, 3000);
        if (!set.IsEmpty())
            mapEverything(set, descriptor.get(), vars.get());
    }
    return 0;
}
