/*
 * Turns XML text and data files into the objects the tests examine. The readers advance to the
 * first start element of the wanted name, wherever it is nested, and hand the stream over to the
 * parsing code from there.
 */
#include "StoryboardDocuments.h"

#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardDescription.h"
#include "VxStoryboardEffectElementReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

std::unique_ptr<CVxStoryboardParamSet> ReadEffect(
    CVxStoryboardParamRegistry& registry, const std::string& document, double ownerDuration)
{
    auto set = std::make_unique<CVxStoryboardParamSet>(&registry);
    CVxXmlStreamReader reader(CVxString::fromUtf8(document.c_str()));
    while (!reader.atEnd()) {
        // Later effect elements are not read. Without any, the caller still gets a set, not null.
        if (reader.readNext() == CVxXmlStreamReader::StartElement && reader.name() == CVxLatin1String("effect")) {
            ParseStoryboardEffectElement(set.get(), reader, ownerDuration);
            break;
        }
    }
    return set;
}

std::unique_ptr<CVxStoryboardParamSet> ReadEffect(
    CVxStoryboardParamRegistry& registry, const char* effectName, const std::string& children, double ownerDuration)
{
    // The name and children are inserted as they are, so special characters must already be
    // escaped.
    return ReadEffect(
        registry, std::string("<effect name=\"") + effectName + "\">" + children + "</effect>", ownerDuration);
}

std::string ReadTestData(const char* name)
{
    std::ifstream file(std::string(STORYBOARD_TEST_DATA) + "/" + name);
    // ASSERT_TRUE needs a function returning void, so a missing file is recorded as a failure and
    // empty text is returned.
    EXPECT_TRUE(file) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::unique_ptr<CVxStoryboardDescription> ReadDescription(
    CVxStoryboardDescParser& parser, const std::string& document, int flags)
{
    CVxXmlStreamReader reader(CVxString::fromUtf8(document.c_str()));
    while (!reader.atEnd()) {
        if (reader.readNext() == CVxXmlStreamReader::StartElement && reader.name() == CVxLatin1String("storyboard"))
            return parser.CreateDescription(reader, flags);
    }
    return nullptr;
}
