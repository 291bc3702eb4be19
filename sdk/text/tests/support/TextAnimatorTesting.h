#pragma once

#include "CVxStoryboardParamRegistry.h"
#include "CVxStoryboardTextAnimatorDesc.h"
#include "SVxTextTrackState.h"
#include "VxParseTextAnimatorDesc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A "textAnimatorDesc" element read from its text with the description reader; null when the text
// holds none or it has no animators.
inline std::unique_ptr<CVxStoryboardTextAnimatorDesc> ReadTextAnimatorDesc(
    CVxStoryboardParamRegistry& registry, const std::string& text)
{
    CVxXmlStreamReader reader(CVxString::fromUtf8(text.c_str()));
    while (!reader.atEnd()) {
        if (reader.readNext() == CVxXmlStreamReader::StartElement
            && reader.name() == CVxLatin1String("textAnimatorDesc"))
            return ParseStoryboardTextAnimatorDesc(registry, reader, 10000);
    }
    return nullptr;
}

// One animator of the properties and selectors, given as "param" elements, in a description with
// the options (no "textGlobalOption" when empty).
inline std::string AnimatorDescText(
    const std::string& properties, const std::string& selectors, const std::string& options = "")
{
    std::string text = "<textAnimatorDesc>";
    if (!options.empty())
        text += "<textGlobalOption>" + options + "</textGlobalOption>";
    return text + "<charAnimation><effect>" + properties + "</effect>" + selectors
        + "</charAnimation></textAnimatorDesc>";
}

inline std::string Param(const char* name, const std::string& value)
{
    return std::string("<param name=\"") + name + "\" value=\"" + value + "\"/>";
}

// The list the description gives at the time; null when there is no description.
inline CVxRefPtr<CVxTextAnimatorList> AnimatorListOf(CVxStoryboardParamRegistry& registry, const std::string& text,
    double time = 0, CVxExpressionVarCtx* variables = nullptr)
{
    const std::unique_ptr<CVxStoryboardTextAnimatorDesc> desc = ReadTextAnimatorDesc(registry, text);
    EXPECT_TRUE(desc) << text;
    SVxTextTrackState state;
    state.time = time;
    ParseTextAnimatorDesc(desc.get(), state, variables);
    return state.animatorList;
}
