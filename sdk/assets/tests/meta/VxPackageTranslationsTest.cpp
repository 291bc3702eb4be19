#include "VxPackageTranslations.h"

#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxXmlStreamReader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct SEntry {
    const char* targetLanguage;
    const char* originalText;
    const char* targetText;
    // Absent when null.
    const char* defaultText;
};

std::string jsonOf(const std::vector<SEntry>& entries)
{
    std::string text = "[";
    for (const SEntry& e : entries) {
        text += std::string(text.size() > 1 ? "," : "") + "{\"targetLanguage\":\"" + e.targetLanguage
            + "\",\"originalText\":\"" + e.originalText + "\",\"targetText\":\"" + e.targetText + "\"";
        if (e.defaultText)
            text += ",\"defaultText\":\"" + std::string(e.defaultText) + "\"";
        text += "}";
    }
    return text + "]";
}

std::string xmlOf(const std::vector<SEntry>& entries)
{
    std::string text = "<translation>";
    for (const SEntry& e : entries) {
        text += "<entry targetLanguage='" + std::string(e.targetLanguage) + "' originalText='" + e.originalText
            + "' targetText='" + e.targetText + "'";
        if (e.defaultText)
            text += " defaultText='" + std::string(e.defaultText) + "'";
        // Other children, and entries inside them, are not entries of the table.
        text += "/><note><entry targetLanguage='en_US' originalText='Nested' targetText='Read'/></note>";
    }
    return text + "</translation>";
}

std::map<std::string, std::string> sorted(const VxTranslationMap& map)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : map)
        entries.emplace(entry.first.toStdString(), entry.second.toStdString());
    return entries;
}

// Reads the XML form from a document in which the table is followed by a sibling, which the reader
// must not have touched.
VxTranslationMap readXml(const std::string& table, const char* language, VxTranslationMap map)
{
    CVxXmlStreamReader reader(CVxByteArray(("<meta>" + table + "<after/></meta>").c_str()));
    while (!reader.atEnd()
        && !(reader.readNext() == CVxXmlStreamReader::StartElement && reader.name() == "translation")) { }
    readXmlTranslations(reader, map, CVxString(language));
    EXPECT_EQ(reader.tokenType(), CVxXmlStreamReader::EndElement);
    EXPECT_TRUE(reader.name() == "translation");
    EXPECT_EQ(reader.readNext(), CVxXmlStreamReader::StartElement);
    EXPECT_TRUE(reader.name() == "after");
    return map;
}

TEST(VxPackageTranslationsTest, TheFirstUsableEntryForATextWins)
{
    const struct Case {
        const char* name;
        const char* language;
        std::vector<SEntry> entries;
        std::map<std::string, std::string> expected;
    } cases[] = {
        { "another language's default comes first", "en_US",
            { { "zh_CN", "Title", "Biaoti", "Heading" }, { "en_US", "Title", "Main title", nullptr } },
            { { "Title", "Heading" } } },
        { "the current language", "zh_CN",
            { { "zh_CN", "Title", "Biaoti", "Heading" }, { "en_US", "Title", "Main title", "Other" } },
            { { "Title", "Biaoti" } } },
        { "an empty target adds nothing, not even its own default", "en_US",
            { { "en_US", "Title", "", "Own default" }, { "zh_CN", "Title", "Biaoti", "Heading" } },
            { { "Title", "Heading" } } },
        { "no default for another language", "en_US", { { "zh_CN", "Title", "Biaoti", nullptr } }, {} },
        { "no source text", "en_US", { { "en_US", "", "Main title", nullptr } }, {} },
        { "languages are compared exactly", "en_US", { { "en_us", "Title", "Main title", nullptr } }, {} },
        { "several texts", "en_US",
            { { "en_US", "Title", "Main title", nullptr }, { "fr_FR", "Sub", "Sous-titre", "Subtitle" } },
            { { "Title", "Main title" }, { "Sub", "Subtitle" } } },
        { "no entries", "en_US", {}, {} },
    };
    for (const Case& c : cases) {
        // The readers replace what the map held.
        const VxTranslationMap stale { { CVxString("Stale"), CVxString("Old") } };
        VxTranslationMap fromJson = stale;
        readJsonTranslations(CVxJsonDocument::fromJson(CVxByteArray(("{\"t\":" + jsonOf(c.entries) + "}").c_str()))
                                 .object()
                                 .value(CVxLatin1String("t"))
                                 .toArray(),
            fromJson, CVxString(c.language));
        EXPECT_EQ(sorted(fromJson), c.expected) << c.name;
        EXPECT_EQ(sorted(readXml(xmlOf(c.entries), c.language, stale)), c.expected) << c.name;
    }
}

TEST(VxPackageTranslationsTest, UntranslatedTextsStayAsTheyAre)
{
    const VxTranslationMap map { { CVxString("Title"), CVxString("Main title") } };
    EXPECT_EQ(translatedText(map, CVxString("Title")), CVxString("Main title"));
    EXPECT_EQ(translatedText(map, CVxString("title")), CVxString("title"));
}

} // namespace
