/*
 * Tests how the cache keeps one entry for each text and style, when it replaces or drops entries,
 * and what it hands to the host for glyph preparation. The fixture parses a document into
 * m_description, and update() then brings the cache in line with it through a fake host. That host
 * keeps a table of laid-out texts of its own, so the tests can tell a rebuilt cache entry from a
 * text that was really laid out again.
 */
#include "CVxStoryboardTextLayoutCache.h"

#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardDescription.h"
#include "CVxStoryboardTextDesc.h"
#include "CVxXmlStreamReader.h"
#include "StoryboardContextTesting.h"
#include "StoryboardFilterTesting.h"
#include "StoryboardLogTest.h"
#include "VxTextTrackLayoutRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

// The storyboard effect as the cache sees it: a table of caption layouts, a plain layout request
// of the text at 256 pixels, glyph preparations it records, and a package folder.
class CFakeTextHost : public IVxStoryboardTextHost {
public:
    CVxRefPtr<CVxTextLayout> FindCaptionLayout(const SVxTextLayoutRequest& request) override
    {
        for (const auto& entry : layouts) {
            if (entry.first.equals(request))
                return entry.second;
        }
        return nullptr;
    }
    void AddCaptionLayout(const SVxTextLayoutRequest& request, CVxTextLayout* layout) override
    {
        // The table keeps the layout beyond this call, so it takes a reference of its own.
        layout->addRef();
        layouts.emplace_back(request, CVxRefPtr<CVxTextLayout>(layout));
    }
    void FillCaptionTextStyle(const CVxString& text, const CVxStoryboardTextDesc& textDesc, float scale,
        SVxTextLayoutRequest& request) override
    {
        FillTextLayoutRequest(text, textDesc, scale, request);
    }
    void PrepareCaptionGlyphs(CVxTextCache& textCache, const SVxStoryboardGlyphPreparation& preparation,
        const VxStoryboardGlyphImageCallback& glyphImage) override
    {
        prepared.push_back(&textCache);
        preparations.push_back(preparation);
        // The start value of -1 makes it visible whether the callback wrote a number.
        int cafNumber = -1;
        glyphImages.push_back(glyphImage(-1, 0, 1, &cafNumber).toStdString());
        cafNumbers.push_back(cafNumber);
    }
    SVxStoryboardResourceFolder ResourceFolder(IVxEffectSettings*) override { return { CVxString("/pack/"), false }; }

    std::vector<std::pair<SVxTextLayoutRequest, CVxRefPtr<CVxTextLayout>>> layouts;
    std::vector<CVxTextCache*> prepared;
    std::vector<SVxStoryboardGlyphPreparation> preparations;
    std::vector<std::string> glyphImages;
    std::vector<int> cafNumbers;
};

class CVxStoryboardTextLayoutCacheTest : public StoryboardLogTest {
protected:
    void SetUp() override
    {
        StoryboardLogTest::SetUp();
        STestEffectShape shape;
        shape.declare = [](CTestEffectDescriptor& descriptor) {
            // Both parameters start at 1, which leaves the caption at its own size until a test
            // changes them.
            descriptor.DeclareFloatParam(730, 1, -1000, 1000);
            descriptor.DeclareFloatParam(740, 1, -1000, 1000);
        };
        m_effect = CTestEffectDescriptor::create("storyboard", shape);
        IVxEffectSettings* settings = nullptr;
        m_effect->CreateEffectSettings(&settings);
        m_settings.reset(settings);
    }

    void load(const std::string& children) { loadDocument(StoryboardDocument(children)); }
    void loadDocument(const std::string& document)
    {
        CVxXmlStreamReader reader(CVxString::fromUtf8(document.c_str()));
        // CreateDescription expects the reader to stand on the root element. The document must
        // contain an element, because nothing else ends this loop.
        while (reader.readNext() != CVxXmlStreamReader::StartElement) { }
        m_description = m_parser.CreateDescription(reader, 0);
    }

    void update(bool prepare = false)
    {
        // Glyphs are prepared only when a test asks for it; 160000 is the glyph limit that must
        // arrive unchanged at the host.
        m_cache.Update(m_description.get(), m_host, m_settings.get(), 1, prepare, 160000);
    }

    CVxComPtr<CTestEffectDescriptor> m_effect;
    CVxComPtr<IVxEffectSettings> m_settings;
    CVxStoryboardDescParser m_parser;
    std::unique_ptr<CVxStoryboardDescription> m_description;
    CFakeTextHost m_host;
    CVxStoryboardTextLayoutCache m_cache;
};

const std::string kTwoTexts = "<textTrack source=\"Hello\" height=\"64\"/><trackGroup><textTrack source=\"Hello\" "
                              "height=\"64\"/></trackGroup>";

TEST_F(CVxStoryboardTextLayoutCacheTest, TracksOfOneStyleShareAnEntryUntilTheScaleMovesAQuarter)
{
    load(kTwoTexts);
    update();
    // The two tracks have the same text and style, and one of them sits in a group, yet they share
    // one entry and one layout.
    ASSERT_EQ(m_cache.Size(), 1u);
    ASSERT_EQ(m_host.layouts.size(), 1u);
    const CVxStoryboardTextDesc& text = *m_description->textTracks[0]->textDesc;
    SVxStoryboardTextLayoutEntry* entry = m_cache.Find(CVxString("Hello"), text, m_host, m_settings.get(), 1);
    ASSERT_NE(entry, nullptr);
    // Text is laid out at 256 pixels, so a height of 64 gives 64 / 256 = 0.25.
    EXPECT_FLOAT_EQ(entry->style().scale, 0.25f);
    EXPECT_NE(entry->textCache(), nullptr);
    EXPECT_GT(entry->bounds.width, 0);

    // A factor of -1.2 is less than a quarter away from 1 in size, so the entry stays; the 1.3 set
    // next is beyond that, and the entry is replaced.
    m_settings->SetFloatParam(730, -1.2);
    update();
    EXPECT_EQ(m_cache.Find(CVxString("Hello"), text, m_host, m_settings.get(), 1), entry);
    m_settings->SetFloatParam(740, 1.3);
    update();
    // The new entry takes the place of the old one and is not kept beside it.
    ASSERT_EQ(m_cache.Size(), 1u);
    EXPECT_NE(m_cache.Find(CVxString("Hello"), text, m_host, m_settings.get(), 1), entry);
    // The laid-out text itself came from the effect's table again.
    EXPECT_EQ(m_host.layouts.size(), 1u);
    // Find only looks up: a text that no update has seen gives null and is not laid out.
    EXPECT_EQ(m_cache.Find(CVxString("Never laid out"), text, m_host, m_settings.get(), 1), nullptr);
}

TEST_F(CVxStoryboardTextLayoutCacheTest, WithoutAUsableDescriptionOrHeightNothingIsKept)
{
    load(kTwoTexts);
    update();
    ASSERT_EQ(m_cache.Size(), 1u);
    loadDocument("<storyboard sceneWidth=\"0\" sceneHeight=\"720\">" + kTwoTexts + "</storyboard>");
    update();
    EXPECT_EQ(m_cache.Size(), 0u);
    // The cache is filled again first, so that the empty result below comes from the missing
    // description and not from the case before.
    load(kTwoTexts);
    update();
    m_description.reset();
    update();
    EXPECT_EQ(m_cache.Size(), 0u);
    load("<textTrack source=\"No height\"/>");
    update();
    EXPECT_EQ(m_cache.Size(), 0u);
    // Emptying the cache leaves the host's table alone, and the text without a height never asked
    // for a layout.
    EXPECT_EQ(m_host.layouts.size(), 1u);
}

TEST_F(CVxStoryboardTextLayoutCacheTest, GlyphsArePreparedWithTheTextsLookAndImagesFromTheFolder)
{
    const std::string render = "<complexRender><layer component=\"body\" fillMode=\"image\" "
                               "images=\"a.png,b.caf|7|repeat\"/></complexRender>";
    load("<textTrack source=\"Hi\" height=\"40\" color=\"1,0,0,1\" textColorExplicitlySet=\"1\" drawShadow=\"1\" "
         "shadowFeather=\"3\">"
        + render
        + "</textTrack><textTrack source=\"Ho\" height=\"40\"><complexRender><layer fillMode=\"image\" "
          "images=\"/etc/passwd\"/></complexRender></textTrack>");
    // The two texts differ, so each has its own entry and its own preparation, in document order.
    update(true);
    ASSERT_EQ(m_host.preparations.size(), 2u);
    const SVxStoryboardGlyphPreparation& look = m_host.preparations[0];
    EXPECT_EQ(look.color, (SVxColor { 1, 0, 0, 1 }));
    EXPECT_TRUE(look.colorExplicitlySet);
    // The document names no outline colour, so this is the default, opaque black.
    EXPECT_EQ(look.outlineColor, (SVxColor { 0, 0, 0, 1 }));
    EXPECT_TRUE(look.drawShadow);
    EXPECT_EQ(look.shadowFeather, 3);
    EXPECT_EQ(look.glyphLimit, 160000);
    // The host asked with a last argument of 1 and gets the second name of the list. No such file
    // has to exist, since a name that is not found still gives its joined path.
    EXPECT_EQ(m_host.glyphImages[0], "/pack/b.caf");
    // The 7 is the field after the first bar in "b.caf|7|repeat".
    EXPECT_EQ(m_host.cafNumbers[0], 7);
    // A package's text cannot reach outside its folder.
    EXPECT_EQ(m_host.glyphImages[1], "");
    EXPECT_THAT(takeLog(), HasSubstr("Refused the resource name /etc/passwd"));
}

} // namespace
