// Reads arbitrary text as a storyboard document and every "effect" element in it into a parameter
// set of a 2D or a 3D registry, then reads every declared parameter at a few times. What must hold
// for any input: reading ends at the element's end or the document's, key values lie in their
// parameter's range, and every getter answers.
#include "CVxStoryboardParamRegistry.h"
#include "VxStoryboardEffectElementReader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void checkKeys(const CVxStoryboardParamSet& set)
{
    for (const SVxStoryboardParamDef& def : set.effectDef()->paramDefs()) {
        const CVxStoryboardParamAnimation* animation = set.FindAnimation(def.name);
        if (!animation)
            continue;
        if (!animation->HasKeys())
            std::abort();
        for (const auto& [time, key] : animation->floatKeys()) {
            if (key.value < def.minValue || key.value > def.maxValue)
                std::abort();
        }
    }
}

void readEverything(CVxStoryboardParamSet& set, CVxStoryboardParamSet* previous, CVxExpressionVarCtx* vars)
{
    const double times[] = { 0, 33, 1000, 2999.5, -40, 1e12, std::nan("") };
    for (const SVxStoryboardParamDef& def : set.effectDef()->paramDefs()) {
        for (const double time : times) {
            set.GetFloat(def.name, time, vars);
            set.GetColor(def.name, time, vars);
            set.GetString(def.name, time, vars);
            CVxRefPtr<CVxFxArbitraryData> object;
            set.GetArbitrary(def.name, time, &object);
        }
        set.GetBool(def.name);
        set.IsFloatDefault(def.name, def.defaultValue);
    }
    set.HasSameState(0, &set, 1000, vars);
    set.HasSameState(0, previous, 0, vars);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1u << 16))
        return 0;
    static CVxStoryboardParamRegistry flat(false);
    static CVxStoryboardParamRegistry scene(true);
    CVxStoryboardParamRegistry& registry = data[0] & 1 ? scene : flat;
    CVxRefPtr<CVxExpressionVarCtx> vars(new CVxExpressionVarCtx);
    vars->variables()[CVxByteArray("tint")] = CVxVariant(SVxColor { 1, 0.5f, 0, 1 });
    vars->variables()[CVxByteArray("bend")] = CVxVariant(0.25);

    CVxXmlStreamReader reader(CVxString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1)));
    std::vector<std::unique_ptr<CVxStoryboardParamSet>> sets;
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement || !(reader.name() == CVxLatin1String("effect")))
            continue;
        auto set = std::make_unique<CVxStoryboardParamSet>(&registry);
        ParseStoryboardEffectElement(set.get(), reader, 3000);
        if (!reader.atEnd() && reader.tokenType() != CVxXmlStreamReader::EndElement)
            std::abort();
        if (set->IsEmpty())
            continue;
        checkKeys(*set);
        readEverything(*set, sets.empty() ? nullptr : sets.back().get(), vars.get());
        sets.push_back(std::move(set));
    }
    return 0;
}
