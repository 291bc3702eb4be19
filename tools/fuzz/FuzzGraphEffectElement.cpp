// Reads the children of one graph effect node (params, animations, keys) against every graph
// template, then every definition of the template at several times. What must hold for any input:
// the reader stops on the node's end tag, and the getters answer without failing.
#include "VxGraphEffectElementReader.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void readGraphEffectDefinitions(CVxGraphParamSet& set, const CVxGraphParamTemplate& graphTemplate)
{
    for (const SVxStoryboardParamDef& def : graphTemplate.paramDefs()) {
        for (const double time : { -100.0, 0.0, 333.0, 1000.0, 2500.0, 1e9 }) {
            set.GetFloat(def.name, time, nullptr);
            set.GetString(def.name, time, nullptr);
            set.GetColor(def.name, time, nullptr);
            CVxRefPtr<CVxFxArbitraryData> object;
            set.GetArbitrary(def.name, time, &object);
        }
        set.GetBool(def.name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 14))
        return 0;
    static CVxGraphParamRegistry registry;
    const std::string children(reinterpret_cast<const char*>(data), size);
    for (int kind = 0; kind < 20; ++kind) {
        const std::unique_ptr<CVxGraphParamTemplate> graphTemplate(CreateGraphParamTemplate(kind));
        if (!graphTemplate)
            continue;
        const std::string document = "<graph><effectNode effectName=\"" + graphTemplate->name().toStdString() + "\">"
            + children + "</effectNode></graph>";
        CVxXmlStreamReader reader(CVxString::fromUtf8(document.c_str(), int(document.size())));
        while (!reader.atEnd()
            && !(reader.readNext() == CVxXmlStreamReader::StartElement
                && reader.name() == CVxLatin1String("effectNode"))) { }
        CVxGraphParamSet set(&registry);
        ParseGraphEffectElement(&set, reader, 2000);
        if (!set.graphTemplate())
            std::abort();
        readGraphEffectDefinitions(set, *set.graphTemplate());
    }
    return 0;
}
