#include "CVxStoryboardTextAnimatorDesc.h"

#include "CVxStoryboardParamRegistry.h"
#include "StoryboardLogTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CVxStoryboardTextAnimatorDescTest : public StoryboardLogTest {
protected:
    // Reads the document's first element of that name with the reader, which is left on its end
    // tag; the name of the next start element after it goes to next.
    template <typename Read> auto ReadFirst(const std::string& document, const char* name, Read read)
    {
        CVxXmlStreamReader reader(CVxString::fromUtf8(document.c_str()));
        while (!reader.atEnd()) {
            if (reader.readNext() == CVxXmlStreamReader::StartElement && reader.name() == CVxLatin1String(name))
                break;
        }
        auto result = read(reader);
        next.clear();
        while (!reader.atEnd()) {
            if (reader.readNext() == CVxXmlStreamReader::StartElement) {
                next = reader.name().toString().toStdString();
                break;
            }
        }
        return result;
    }
    std::unique_ptr<CVxStoryboardTextAnimatorDesc> ReadDesc(const std::string& document)
    {
        return ReadFirst(document, "textAnimatorDesc",
            [this](CVxXmlStreamReader& reader) { return ParseStoryboardTextAnimatorDesc(registry, reader, 4000); });
    }

    CVxStoryboardParamRegistry registry { false };
    std::string next;
};

// Options, properties and selectors become parameter sets of their groups whatever their elements'
// names say, and their values change over the track's time; the first property of an animator
// stays, other children are passed over, and the reader stops at its own end tag.
TEST_F(CVxStoryboardTextAnimatorDescTest, ReadsOptionsPropertiesAndSelectorsAsParameterSets)
{
    const auto desc = ReadDesc(R"(<textTrack><textAnimatorDesc enablePerChar3D="true">
        <textGlobalOption name="transform"><param name="anchorPointGrouping" value="word"/></textGlobalOption>
        <unknown><charAnimation><selector/></charAnimation></unknown>
        <charAnimation>
            <effect name="blur">
                <animation paramName="opacity">
                    <key time="0" value="0"/>
                    <key time="1000" value="1"/>
                </animation>
            </effect>
            <effect><param name="opacity" value="0.25"/></effect>
            <selector name="transform"><param name="start" value="0.25"/><param name="units" value="index"/></selector>
            <selector><param name="end" value="expr:TIME / 1000"/></selector>
            <note/>
        </charAnimation>
        <charAnimation><selector/></charAnimation>
    </textAnimatorDesc><after/></textTrack>)");
    ASSERT_TRUE(desc);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(next, "after");
    EXPECT_TRUE(desc->enablePerChar3D);
    ASSERT_TRUE(desc->globalOption);
    EXPECT_EQ(desc->globalOption->GetEffectName(), CVxString("textAnimOption"));
    EXPECT_EQ(desc->globalOption->GetString(CVxString("anchorPointGrouping"), 0, nullptr), CVxString("word"));
    ASSERT_EQ(desc->animators.size(), 2u);

    const CVxStoryboardTextAnimator& first = *desc->animators[0];
    ASSERT_TRUE(first.property);
    EXPECT_EQ(first.property->GetEffectName(), CVxString("textAnimProperty"));
    EXPECT_DOUBLE_EQ(first.property->GetFloat(CVxString("opacity"), 250, nullptr), 0.25);
    EXPECT_DOUBLE_EQ(first.property->GetFloat(CVxString("opacity"), 1000, nullptr), 1);
    ASSERT_EQ(first.selectors.size(), 2u);
    EXPECT_EQ(first.selectors[0]->GetEffectName(), CVxString("textAnimRangeSelector"));
    EXPECT_DOUBLE_EQ(first.selectors[0]->GetFloat(CVxString("start"), 0, nullptr), 0.25);
    EXPECT_EQ(first.selectors[0]->GetString(CVxString("units")), CVxString("index"));
    // Declared defaults for what the selector leaves out.
    EXPECT_EQ(first.selectors[1]->GetString(CVxString("units")), CVxString("percentage"));
    EXPECT_DOUBLE_EQ(first.selectors[1]->GetFloat(CVxString("end"), 500, nullptr), 0.5);

    // An animator without a property is kept here; the animator parser leaves it out.
    EXPECT_FALSE(desc->animators[1]->property);
    EXPECT_EQ(desc->animators[1]->selectors.size(), 1u);
}

TEST_F(CVxStoryboardTextAnimatorDescTest, WithoutAnimatorsThatHaveSelectorsThereIsNoDescription)
{
    const char* const documents[] = {
        "<textAnimatorDesc/>",
        "<textAnimatorDesc><textGlobalOption/></textAnimatorDesc>",
        "<textAnimatorDesc><charAnimation><effect/></charAnimation><charAnimation/></textAnimatorDesc>",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        EXPECT_FALSE(ReadDesc(document));
    }
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(CVxStoryboardTextAnimatorDescTest, ALaterGlobalOptionReplacesAnEarlierOne)
{
    const auto desc = ReadDesc(R"(<textAnimatorDesc>
        <textGlobalOption><param name="groupingAlignmentWidthRatio" value="1"/></textGlobalOption>
        <textGlobalOption><param name="groupingAlignmentWidthRatio" value="2"/></textGlobalOption>
        <charAnimation><selector/></charAnimation>
    </textAnimatorDesc>)");
    ASSERT_TRUE(desc);
    EXPECT_FALSE(desc->enablePerChar3D);
    EXPECT_DOUBLE_EQ(desc->globalOption->GetFloat(CVxString("groupingAlignmentWidthRatio"), 0, nullptr), 2);
}

TEST_F(CVxStoryboardTextAnimatorDescTest, TheGlobalOptionReaderRefusesAnotherElement)
{
    const auto option = ReadFirst("<textAnimatorDesc><charAnimation/><later/></textAnimatorDesc>", "charAnimation",
        [this](CVxXmlStreamReader& reader) { return ParseStoryboardTextGlobalOption(registry, reader, 1000); });
    EXPECT_FALSE(option);
    EXPECT_NE(takeLog().find("Current node is not a text global option!"), std::string::npos);
    // Nothing was read: the reader stood on the refused element.
    EXPECT_EQ(next, "later");
}

} // namespace
