#include "VxStartTag.h"

#include <gtest/gtest.h>

namespace {

using CAttributes = std::unordered_map<CVxString, CVxString>;

struct SExtractCase {
    const char* document;
    const char* tagName;
    const char* expected; // nullptr: a null string
};

TEST(VxExtractStartTag, CutsTheFirstStartTagOfTheName)
{
    const SExtractCase cases[] = {
        { "<caption><textTrack sceneWidth=\"1920\" sceneHeight=\"1080\"/></caption>", "textTrack",
            "<textTrack sceneWidth=\"1920\" sceneHeight=\"1080\"/>" },
        { "<textTrack a=\"1\">text</textTrack><textTrack a=\"2\"/>", "textTrack", "<textTrack a=\"1\">" },
        { "<textTrack\n\ta=\"1\"\n>", "textTrack", "<textTrack\n\ta=\"1\"\n>" },
        { "<root><p:textTrack/></root>", "p:textTrack", "<p:textTrack/>" },
        // Longer names that begin with the name are other elements.
        { "<textTrackList n=\"2\"><textTrack a=\"1\"/></textTrackList>", "textTrack", "<textTrack a=\"1\"/>" },
        { "<textTracks/>", "textTrack", nullptr },
        // A ">" in a quoted value belongs to the value.
        { "<textTrack label=\"a>b\" c='x>\"y'>", "textTrack", "<textTrack label=\"a>b\" c='x>\"y'>" },
        // Text, not markup, is matched, so a comment counts.
        { "<!-- <textTrack a=\"old\"> --><textTrack a=\"new\"/>", "textTrack", "<textTrack a=\"old\">" },
        { "<TextTrack a=\"1\"/>", "textTrack", nullptr },
        { "<caption/>", "textTrack", nullptr },
        { "", "textTrack", nullptr },
        { "<caption/>", "", nullptr },
    };
    for (const SExtractCase& c : cases) {
        SCOPED_TRACE(c.document);
        const CVxString document = CVxString::fromUtf8(c.document);
        const CVxString tag = VxExtractStartTag(document, CVxString::fromUtf8(c.tagName));
        const SVxStartTagPlace place = VxFindStartTag(document, CVxString::fromUtf8(c.tagName));
        if (!c.expected) {
            EXPECT_TRUE(tag.isNull()) << tag.toStdString();
            EXPECT_EQ(place.start, -1);
            continue;
        }
        EXPECT_EQ(tag.toStdString(), c.expected);
        // The place is where the tag stands in the document.
        EXPECT_EQ(std::size_t(place.start), std::string(c.document).find(c.expected));
        EXPECT_EQ(document.mid(place.start, place.length).toStdString(), c.expected);
    }
}

TEST(VxExtractStartTag, GivesNullForATagThatNeverCloses)
{
    const char* const documents[] = {
        "<root><textTrack a=\"1\"",
        // The first ">" after the name belongs to the next tag.
        "<root><textTrack a=\"1\" <style/></root>",
        // The quote never ends, so neither does the tag.
        "<root><textTrack a=\"1/></root>",
        "<textTrack",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        EXPECT_TRUE(VxExtractStartTag(CVxString::fromUtf8(document), CVxString::fromUtf8("textTrack")).isNull());
    }
}

CAttributes read(const char* tagText, std::initializer_list<const char*> names)
{
    std::unordered_set<CVxString> wanted;
    for (const char* name : names)
        wanted.insert(CVxString::fromUtf8(name));
    return VxReadStartTagAttributes(CVxString::fromUtf8(tagText), wanted);
}

CAttributes attributes(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    CAttributes result;
    for (const auto& pair : pairs)
        result.emplace(CVxString::fromUtf8(pair.first), CVxString::fromUtf8(pair.second));
    return result;
}

TEST(VxReadStartTagAttributes, KeepsTheWantedAttributesOfTheFirstElement)
{
    // Not closed by an end tag, as VxExtractStartTag cuts it.
    EXPECT_EQ(read("<textTrack sceneWidth=\"1920\" other=\"x\" sceneHeight='1080'>",
                  { "sceneWidth", "sceneHeight", "absent" }),
        attributes({ { "sceneWidth", "1920" }, { "sceneHeight", "1080" } }));
    EXPECT_EQ(read("<a x=\"1\"><b x=\"2\" y=\"3\"/></a>", { "x", "y" }), attributes({ { "x", "1" } }));
    EXPECT_EQ(
        read("<?xml version=\"1.0\"?><!-- c --><a v=\"a &amp; &#x41;\"/>", { "v" }), attributes({ { "v", "a & A" } }));
    // Names match exactly, by local name; of two attributes with one local name the first counts.
    EXPECT_EQ(read("<a xmlns:p=\"urn:p\" xmlns:q=\"urn:q\" q:x=\"1\" p:x=\"2\" X=\"3\"/>", { "x" }),
        attributes({ { "x", "1" } }));
}

TEST(VxReadStartTagAttributes, IsEmptyWithoutAReadableStartElement)
{
    const char* const texts[] = { "", "plain text", "<!-- <a x=\"1\"> -->", "<a x=1>", "<a x=\"1\"", "</a>" };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(read(text, { "x" }).empty());
    }
    EXPECT_TRUE(read("<a x=\"1\"/>", {}).empty());
}

TEST(VxReadStartTagAttributes, ReadsATagCutOutOfADocument)
{
    const CVxString document
        = CVxString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<caption version=\"2\">\n"
                              "  <textTrack sceneWidth=\"1280\" sceneHeight=\"720\" font=\"Sans\">\n"
                              "    <text>caf\xC3\xA9</text>\n"
                              "  </textTrack>\n"
                              "</caption>\n");
    const CVxString tag = VxExtractStartTag(document, CVxString::fromUtf8("textTrack"));
    EXPECT_EQ(VxReadStartTagAttributes(tag, { CVxString::fromUtf8("sceneWidth"), CVxString::fromUtf8("sceneHeight") }),
        attributes({ { "sceneWidth", "1280" }, { "sceneHeight", "720" } }));
}

} // namespace
