#pragma once

#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardDescription.h"
#include "CVxStoryboardEffectInstanceContext.h"
#include "CVxStoryboardTrack.h"
#include "CVxXmlStreamReader.h"
#include "StoryboardFilterTesting.h"
#include "StoryboardLogTest.h"
#include "StoryboardMappingTesting.h"
#include "VxStoryboardFilterFactory.h"

#include <memory>
#include <string>
#include <vector>

// A storyboard effect on a test resource manager whose sub-effects write down what the real
// filter classes set, and the elements of description tracks to run them on. Renders are of a
// 100x50 input at a scene scale of 2, the output rectangle 10 right of and 10 above the input's.
class StoryboardFilterTest : public StoryboardLogTest {
protected:
    static constexpr float kPixelsPerUnit = 2;
    static constexpr SVxRectF kInputRect { -50, 25, 50, -25 };
    static constexpr SVxRectF kOutputRect { -40, 35, 60, -15 };

    void SetUp() override
    {
        StoryboardLogTest::SetUp();
        m_owner = CRecordingEffect::Create("storyboard", m_resources.get());
        m_vars.reset(new CVxExpressionVarCtx);
    }

    // The first effect element of an image track holding the effects.
    CVxStoryboardParamSet* element(const std::string& effects)
    {
        const std::string document = "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><track source=\"a.png\" "
                                     "width=\"100\" height=\"50\" clipDuration=\"10000\">"
            + effects + "</track></storyboard>";
        CVxXmlStreamReader reader(CVxString::fromUtf8(document.c_str()));
        while (reader.readNext() != CVxXmlStreamReader::StartElement) { }
        m_descriptions.push_back(m_parser.CreateDescription(reader, 0));
        return m_descriptions.back()->entries.at(0).track->filters.at(0).get();
    }

    // The filter class of the name, owned by the test's storyboard effect.
    std::unique_ptr<CVxStoryboardBaseFilter> filterOf(const char* name)
    {
        const CVxStoryboardEffectDef* definition = m_parser.registry().FindEffectDef(CVxString(name));
        if (!definition)
            return nullptr;
        std::unique_ptr<CVxStoryboardBaseFilter> filter = CreateStoryboardFilter(definition, m_resources.get());
        if (filter) {
            filter->SetOwner(m_owner->effect());
            filter->SetResourceFolder({ CVxString("/package"), false });
        }
        return filter;
    }

    // A sub-effect of the storyboard effect that writes to m_log.
    CVxComPtr<CRecordingEffect> addMappingEffect(const char* name, bool hasContexts = false)
    {
        const CVxComPtr<CMappingDescriptor> descriptor = CMappingDescriptor::create(name, &m_log, hasContexts);
        CVxComPtr<CRecordingEffect> effect = CRecordingEffect::Create(descriptor.get(), m_resources.get());
        m_owner->effect()->SetSubEffect(CVxByteArray(name), effect->effect());
        return effect;
    }

    // Renders the filter of the element over a mapping effect of the name; the values it set.
    std::vector<std::string> mapping(
        const char* filterName, const char* effectName, const std::string& params, double time = 250)
    {
        const auto effect = addMappingEffect(effectName);
        const auto filter = filterOf(filterName);
        if (!filter)
            return { "no filter" };
        CVxStoryboardEffectInstanceContext ctx(
            element("<effect name=\"" + std::string(filterName) + "\">" + params + "</effect>"), nullptr, m_vars.get());
        m_log = {};
        const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
        const CVxComPtr<IVxVideoFrame> output = TestFrame(100, 50);
        filter->CallRender(&ctx, time, 1, kPixelsPerUnit, kOutputRect, kInputRect, input.get(), output.get());
        return m_log.values;
    }

    // The entry of the id's kind and number, or empty.
    static std::string entryOf(const std::vector<std::string>& values, const std::string& prefix)
    {
        for (const std::string& value : values) {
            if (value.rfind(prefix + " ", 0) == 0)
                return value;
        }
        return {};
    }

    SMappingLog m_log;
    CVxComPtr<CStoryboardTestResourceManager> m_resources { new CStoryboardTestResourceManager };
    CVxComPtr<CRecordingEffect> m_owner;
    CVxRefPtr<CVxExpressionVarCtx> m_vars;
    CVxStoryboardDescParser m_parser;
    std::vector<std::unique_ptr<CVxStoryboardDescription>> m_descriptions;
};

// The param elements of "name=value" pairs.
inline std::string Params(std::initializer_list<std::pair<const char*, const char*>> values)
{
    std::string params;
    for (const auto& value : values)
        params += std::string("<param name=\"") + value.first + "\" value=\"" + value.second + "\"/>";
    return params;
}
