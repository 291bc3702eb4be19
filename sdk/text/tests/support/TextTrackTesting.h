#pragma once

#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardDescription.h"
#include "CVxStoryboardTextDesc.h"
#include "CVxStoryboardTrack.h"
#include "CVxTextCache.h"
#include "SVxTextTrackContext.h"
#include "TextLayoutTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A storyboard with one text track, read by the description reader from the track's attributes
// and children; the text of the track's first text description, or null.
class CTestTextTrack {
public:
    explicit CTestTextTrack(const std::string& attributes, const std::string& children = std::string())
    {
        const std::string document = "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><textTrack source=\"Hello\" "
                                     "clipDuration=\"10000\" "
            + attributes + ">" + children + "</textTrack></storyboard>";
        CVxXmlStreamReader reader(CVxString::fromUtf8(document.c_str()));
        while (!reader.atEnd()) {
            if (reader.readNext() == CVxXmlStreamReader::StartElement
                && reader.name() == CVxLatin1String("storyboard")) {
                m_description = m_parser.CreateDescription(reader, 0);
                break;
            }
        }
    }

    const CVxStoryboardTextDesc* text() const
    {
        if (!m_description || m_description->textTracks.size() != 1)
            return nullptr;
        return m_description->textTracks[0]->textDesc.get();
    }
    // The first character animation of the text.
    const CVxStoryboardCharAnimationDesc* charAnimation() const
    {
        const CVxStoryboardTextDesc* desc = text();
        if (!desc || desc->animations.empty())
            return nullptr;
        return desc->animations[0].charAnimation.get();
    }

private:
    CVxStoryboardDescParser m_parser;
    std::unique_ptr<CVxStoryboardDescription> m_description;
};

// The text context of a layout at the storyboard's layout size, with one white body layer.
inline SVxTextTrackContext MakeTextContext(CVxTextLayout* layout)
{
    CVxRefPtr<CVxTextLayerDesc> layers(new CVxTextLayerDesc(1));
    layers->addBodyLayer(SVxTextLayer::ColorFill, 1, 0, 0, 0);
    SVxTextTrackContext context;
    context.textCache = CVxTextCache::Create(layout, 256, 1, 1, layers.get());
    EXPECT_TRUE(context.textCache);
    context.textBox = layout->boundingRect();
    return context;
}
