#pragma once

#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardDescription.h"
#include "CVxStoryboardFilterManager.h"
#include "CVxStoryboardInstanceContextCache.h"
#include "CVxStoryboardTrack.h"
#include "CVxXmlStreamReader.h"
#include "StoryboardFilterTesting.h"
#include "StoryboardLogTest.h"

#include <memory>
#include <string>
#include <vector>

// A filter manager over recording filters of a few names on a test resource manager, with an
// instance-context cache that finds no wrapped effects, and the elements of description tracks.
class StoryboardChainTest : public StoryboardLogTest {
protected:
    // The names that get recording filters.
    explicit StoryboardChainTest(std::initializer_list<const char*> names
        = { "fastBlur", "gaussianBlur", "lut", "wrapping", "dirBlur", "plugin:" })
        : m_registrations(names)
    {
    }

    void SetUp() override
    {
        StoryboardLogTest::SetUp();
        m_owner = CRecordingEffect::Create("storyboard", m_resources.get());
        m_vars.reset(new CVxExpressionVarCtx);
        m_cache = std::make_unique<CVxStoryboardInstanceContextCache>(
            false, [](const CVxByteArray&, IVxEffectDescriptor** out) { *out = nullptr; }, m_vars.get());
    }

    void makeManager()
    {
        m_manager = CreateStoryboardFilterManager(m_owner->effect(), m_parser.registry(), m_resources.get());
        takeLog();
    }

    // The filter elements of a 100x50 image track holding the effect elements.
    std::vector<CVxStoryboardParamSet*> elements(const std::string& effects)
    {
        const std::string document = "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><track source=\"a.png\" "
                                     "width=\"100\" height=\"50\" clipDuration=\"10000\">"
            + effects + "</track></storyboard>";
        CVxXmlStreamReader reader(CVxString::fromUtf8(document.c_str()));
        while (reader.readNext() != CVxXmlStreamReader::StartElement) { }
        m_descriptions.push_back(m_parser.CreateDescription(reader, 0));
        std::vector<CVxStoryboardParamSet*> found;
        for (const auto& filter : m_descriptions.back()->entries.at(0).track->filters)
            found.push_back(filter.get());
        return found;
    }

    CRecordingFilterRegistrations m_registrations;
    CVxComPtr<CStoryboardTestResourceManager> m_resources { new CStoryboardTestResourceManager };
    CVxComPtr<CRecordingEffect> m_owner;
    CVxRefPtr<CVxExpressionVarCtx> m_vars;
    CVxStoryboardDescParser m_parser;
    std::vector<std::unique_ptr<CVxStoryboardDescription>> m_descriptions;
    std::unique_ptr<CVxStoryboardInstanceContextCache> m_cache;
    std::unique_ptr<CVxStoryboardFilterManager> m_manager;
};
