/*
 * Gives graph tests their two fixtures: a parameter set parsed from XML text, and a context set
 * that creates its effects through the built-in descriptors.
 */
#include "GraphNodeTest.h"

#include "VxBuiltinEffects.h"
#include "VxGraphEffectElementReader.h"

#include <gtest/gtest.h>

std::unique_ptr<CVxGraphParamSet> GraphNodeOf(CVxGraphParamRegistry* registry, const std::string& element)
{
    auto set = std::make_unique<CVxGraphParamSet>(registry);
    CVxXmlStreamReader reader(CVxString::fromUtf8(element.c_str()));
    while (!reader.atEnd()) {
        if (reader.readNext() == CVxXmlStreamReader::StartElement && reader.name() == CVxLatin1String("effectNode")) {
            // Only the first effectNode is parsed; without one the set is returned as constructed.
            ParseGraphEffectElement(set.get(), reader, 4000);
            break;
        }
    }
    // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_FALSE(reader.hasError()) << element;
    return set;
}

std::unique_ptr<CVxGraphEffectInstanceContextSet> BuiltinGraphContextSet()
{
    return std::make_unique<CVxGraphEffectInstanceContextSet>(
        false,
        [](const CVxByteArray& name, IVxEffectDescriptor** out) {
            CreateBuiltinVideoEffectDescriptor(name.constData(), out);
        },
        CVxRefPtr<CVxExpressionVarCtx>());
}
