#include "VxComplexRenderReader.h"

#include "CVxXmlStreamReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using SLayer = SVxComplexRenderLayer;

CVxRefPtr<CVxStoryboardCaptionComplexRender> parse(const std::string& xml)
{
    return ParseComplexRenderDescription(CVxString::fromUtf8(xml.c_str()));
}

CVxRefPtr<CVxStoryboardCaptionComplexRender> parseLayers(const std::string& layers)
{
    return parse("<complexRender>" + layers + "</complexRender>");
}

TEST(VxComplexRenderReaderTest, ReadsTheRenderAttributesAndItsLayers)
{
    const auto render = parse("<complexRender baseColor='1,0,0,0.5' adjustColor='yes' refFontHeight='20'>"
                              "<layer component='outline' outlineWidth='4' color='1,0,0,0.5'/></complexRender>");
    ASSERT_TRUE(render);
    EXPECT_TRUE(render->baseColor == (SVxColor { 1, 0, 0, 0.5f }));
    EXPECT_TRUE(render->adjustColor);
    EXPECT_EQ(render->refFontHeight, 20.0f);
    EXPECT_FALSE(render->derivedFromStyle);
    ASSERT_EQ(render->layers.size(), 1u);
    EXPECT_EQ(render->layers[0].component, SLayer::Outline);
    EXPECT_EQ(render->layers[0].outlineWidth, 4.0f);
    EXPECT_TRUE(render->layers[0].color == (SVxColor { 1, 0, 0, 1 }));
    EXPECT_EQ(render->marginX, 4.0f);
}

TEST(VxComplexRenderReaderTest, AttributesCountOnlyWhereTheirLayerUsesThem)
{
    const struct Case {
        const char* name;
        const char* layer;
        std::function<void(const SLayer&)> check;
    } cases[] = {
        { "unknown words give the defaults", "<layer component='shadow' fillMode='pattern' outlineWidth='3'/>",
            [](const SLayer& l) {
                EXPECT_EQ(l.component, SLayer::Body);
                EXPECT_EQ(l.fillMode, SLayer::ColorFill);
                EXPECT_EQ(l.outlineWidth, 0.0f) << "a body has no outline";
            } },
        { "negative sizes become 0, opacity is clamped",
            "<layer component='bodyAndOutline' outlineWidth='-2' blurRadius='-1' opacity='7'/>",
            [](const SLayer& l) {
                EXPECT_EQ(l.outlineWidth, 0.0f);
                EXPECT_EQ(l.blurRadius, 0.0f);
                EXPECT_EQ(l.opacity, 1.0f);
            } },
        { "empty values keep the defaults", "<layer opacity='' transX='' color=''/>",
            [](const SLayer& l) {
                EXPECT_EQ(l.opacity, 1.0f);
                EXPECT_TRUE(l.color == (SVxColor { 1, 1, 1, 1 }));
            } },
        { "solid body and outline",
            "<layer component='solidBodyAndOutline' fillMode='gradient' secondaryColor='0,0,1,0.2' "
            "blurRadius='3' opacity='0.2' fixedSecondaryColor='0' transX='2'/>",
            [](const SLayer& l) {
                EXPECT_EQ(l.fillMode, SLayer::ColorFill);
                EXPECT_EQ(l.blurRadius, 0.0f);
                EXPECT_EQ(l.opacity, 1.0f);
                EXPECT_TRUE(l.secondaryColor == (SVxColor { 0, 0, 1, 1 }));
                EXPECT_FALSE(l.fixedSecondaryColor);
                EXPECT_EQ(l.transX, 2.0f);
            } },
        { "an inner outline rules out the emboss",
            "<layer innerOutlineWidth='2' embossX='3' embossBlurRadius='1' secondaryColor='1,0,0,1'/>",
            [](const SLayer& l) {
                EXPECT_EQ(l.innerOutlineWidth, 2.0f);
                EXPECT_EQ(l.embossX, 0.0f);
                EXPECT_EQ(l.embossBlurRadius, 0.0f);
                EXPECT_TRUE(l.secondaryColor == (SVxColor { 0, 0, 0, 1 }));
            } },
        { "an emboss reads its blur and colour",
            "<layer embossY='-1' embossBlurRadius='1.5' secondaryColor='1,0,0,0' useFastBlur='true'/>",
            [](const SLayer& l) {
                EXPECT_EQ(l.embossY, -1.0f);
                EXPECT_EQ(l.embossBlurRadius, 1.5f);
                EXPECT_TRUE(l.secondaryColor == (SVxColor { 1, 0, 0, 1 }));
                EXPECT_TRUE(l.useFastBlur);
            } },
        { "gradient of five parts",
            "<layer fillMode='gradient' gradientColors='1,0,0,0|0|0,1,0,1|1|0,0,1,1' "
            "gradientAngle='30' fixedColor='0'/>",
            [](const SLayer& l) {
                ASSERT_EQ(l.gradientStops.size(), 2u);
                EXPECT_TRUE(l.gradientStops[0].color == (SVxColor { 1, 0, 0, 1 }));
                EXPECT_EQ(l.gradientStops[1].position, 1.0f);
                EXPECT_EQ(l.gradientAngle, 30.0f);
                EXPECT_FALSE(l.fixedColor);
            } },
        { "empty gradient gives black to white", "<layer fillMode='gradient' gradientColors=''/>",
            [](const SLayer& l) {
                ASSERT_EQ(l.gradientStops.size(), 2u);
                EXPECT_TRUE(l.gradientStops[0].color == (SVxColor { 0, 0, 0, 1 }));
                EXPECT_TRUE(l.gradientStops[1].color == (SVxColor { 1, 1, 1, 1 }));
            } },
        { "images with animated entries",
            "<layer fillMode='image' images='a.png,b.caf|5|mirror,,c.caf|2' fixedColor='0' color='1,0,0,1'/>",
            [](const SLayer& l) {
                ASSERT_EQ(l.images.size(), 3u);
                EXPECT_EQ(l.images[0], CVxString("a.png"));
                EXPECT_EQ(l.images[1], CVxString("b.caf"));
                EXPECT_TRUE(l.images[2].isEmpty());
                EXPECT_EQ(l.imageStartFrames, (std::vector<std::int32_t> { 0, 5, 0 }));
                EXPECT_EQ(l.imageLoopModes, (std::vector<std::int32_t> { -1, 2, -1 }));
                EXPECT_TRUE(l.fixedColor) << "an image fill has no fixed-colour flag";
                EXPECT_TRUE(l.color == (SVxColor { 1, 1, 1, 1 }));
            } },
        { "loop words",
            "<layer fillMode='image' images='a.caf|0|repeat,b.caf|1|repeatLastFrame,c.caf|2|none,d.caf|3|default'/>",
            [](const SLayer& l) {
                EXPECT_EQ(l.imageLoopModes, (std::vector<std::int32_t> { 1, 3, 0, -1 }));
            } },
        { "masks", "<layer fillMode='mask' masks='m1.png,,m2.png' color='0,1,0,0'/>",
            [](const SLayer& l) {
                EXPECT_EQ(l.masks.size(), 2u);
                EXPECT_TRUE(l.color == (SVxColor { 0, 1, 0, 1 }));
                EXPECT_TRUE(l.images.empty());
            } },
    };
    for (const Case& c : cases) {
        const auto render = parseLayers(c.layer);
        ASSERT_TRUE(render) << c.name;
        ASSERT_EQ(render->layers.size(), 1u) << c.name;
        SCOPED_TRACE(c.name);
        c.check(render->layers[0]);
    }
}

TEST(VxComplexRenderReaderTest, NestedLayersCountOnlyUnderLayers)
{
    const auto render = parseLayers("<layer component='outline'><layer component='bodyAndOutline'/></layer>"
                                    "<group><layer component='outline'/></group><layer opacity='0.5'/>");
    ASSERT_TRUE(render);
    ASSERT_EQ(render->layers.size(), 3u);
    EXPECT_EQ(render->layers[0].component, SLayer::Outline);
    EXPECT_EQ(render->layers[1].component, SLayer::BodyAndOutline);
    EXPECT_EQ(render->layers[2].opacity, 0.5f);
}

TEST(VxComplexRenderReaderTest, FindsTheFirstTopLevelElementOrNothing)
{
    EXPECT_FALSE(parse(""));
    EXPECT_FALSE(parse("<other><complexRender/></other>")) << "only a top-level element counts";
    EXPECT_FALSE(parse("<complexRender")) << "an XML error before the element";
    const auto empty = parse("<complexRender/>");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->layers.empty());
    EXPECT_EQ(empty->marginX, 0.0f);
    // An XML error inside keeps the layers read so far.
    const auto broken = parse("<complexRender><layer opacity='0.5'/><layer <</complexRender>");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->layers.size(), 1u);

    CVxXmlStreamReader reader(CVxString("<track><complexRender><layer/></complexRender><after/></track>"));
    while (!reader.atEnd()
        && !(reader.readNext() == CVxXmlStreamReader::StartElement
            && reader.name() == CVxLatin1String("complexRender"))) { }
    ASSERT_FALSE(reader.atEnd());
    EXPECT_EQ(ParseComplexRenderElement(reader)->layers.size(), 1u);
    EXPECT_EQ(reader.tokenType(), CVxXmlStreamReader::EndElement) << "the reader stops at the element's end";
}

TEST(VxComplexRenderReaderTest, ExtractsTheFirstElementOfALongerText)
{
    const struct Case {
        const char* text;
        const char* expected; // null: a null string
    } cases[] = {
        { "<t a='1'><complexRender x='1'><layer/></complexRender><complexRender/></t>",
            "<complexRender x='1'><layer/></complexRender>" },
        { "<complexRender><layer/>", nullptr },
        { "<t/>", nullptr },
    };
    for (const Case& c : cases) {
        const CVxString extracted = ExtractComplexRenderXml(CVxString(c.text));
        if (!c.expected) {
            EXPECT_TRUE(extracted.isNull()) << c.text;
            continue;
        }
        EXPECT_EQ(extracted, CVxString(c.expected)) << c.text;
    }
}

} // namespace
