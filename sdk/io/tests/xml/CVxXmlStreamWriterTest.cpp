/*
 * Drives the stream writer with short sequences of calls and compares the exact output for byte
 * arrays, strings and devices. Table cases go through one helper for each kind of target, both
 * returning UTF-8, so a single expected text serves the two. The round-trip tests write a value as
 * attribute, comment and character data, read the document back with the stream reader, and
 * compare it with a model of what the writer drops and the reader normalises. Small device and log
 * tests cover targets that fail, are closed or are absent.
 */
#include "CVxXmlStreamWriter.h"
#include "CVxBuffer.h"
#include "CVxXmlStreamReader.h"
#include "LoggerTest.h"
#include "VxTestText.h"
#include "VxXmlCharacterClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

namespace {

using namespace std::string_literals;
using WriterCalls = std::function<void(CVxXmlStreamWriter&)>;

// The bytes are copied while the writer still exists, so the result holds just what the calls
// themselves put out. An element the calls leave open has no end tag in it. Passing the size keeps
// zero bytes.
std::string writtenBytes(const WriterCalls& calls)
{
    CVxByteArray bytes;
    CVxXmlStreamWriter writer(&bytes);
    calls(writer);
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// The counterpart for string targets. Converting to UTF-8 afterwards makes the result comparable
// with writtenBytes.
std::string writtenToString(const WriterCalls& calls)
{
    CVxString text;
    CVxXmlStreamWriter writer(&text);
    calls(writer);
    const CVxByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Copies by length, not up to a terminator, so zero units survive, and the copy stays valid when
// the reader moves on. The cast relies on the string's units being 16 bits wide, like char16_t.
std::u16string u16Of(const CVxStringRef& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.unicode()), std::size_t(text.size()));
}

// One sequence of calls and the output due from either kind of target; what names the case in a
// failure message.
struct SWriterCase {
    const char* what;
    WriterCalls calls;
    const char* expected;
};

TEST(CVxXmlStreamWriterTest, WritesElementsTextAndComments)
{
    const SWriterCase cases[] = {
        { "empty element",
            [](CVxXmlStreamWriter& w) {
                w.writeStartElement("a");
                w.writeAttribute("x", "1");
                w.writeEndElement();
            },
            "<a x=\"1\"/>" },
        { "empty text gives an end tag",
            [](CVxXmlStreamWriter& w) {
                // Even empty text closes the start tag, so the end can no longer be folded into
                // the short form that the case before gets.
                w.writeStartElement("a");
                w.writeCharacters("");
                w.writeEndElement();
            },
            "<a></a>" },
        { "attribute escaping",
            [](CVxXmlStreamWriter& w) {
                w.writeStartElement("a");
                // Line feed, tab and carriage return become character references, because a parser
                // turns them into spaces when they stand literally in an attribute value. The
                // apostrophe can stay, since values are put in double quotes.
                w.writeAttribute("v", "l\nt\tc\r<>&\"'");
                w.writeEndElement();
            },
            "<a v=\"l&#10;t&#9;c&#13;&lt;&gt;&amp;&quot;'\"/>" },
        { "character data escaping",
            [](CVxXmlStreamWriter& w) {
                w.writeStartElement("a");
                // In character data line feed and tab survive as they are, but a literal carriage
                // return would be read back as a line feed, so it is still a reference. Escaping
                // '>' keeps the sequence ']]>' out of the text.
                w.writeCharacters("l\nt\tc\r<>&\"']]>");
                w.writeEndElement();
            },
            "<a>l\nt\tc&#13;&lt;&gt;&amp;&quot;']]&gt;</a>" },
        { "end document closes every element",
            [](CVxXmlStreamWriter& w) {
                w.writeStartElement("a");
                w.writeStartElement("b");
                w.writeCharacters("t");
                w.writeStartElement("c");
                // Closes c, b and a in that order. Only c has no content and takes the short form,
                // and a line feed ends the document even without formatting.
                w.writeEndDocument();
            },
            "<a><b>t<c/></b></a>\n" },
        { "end element without an open element",
            [](CVxXmlStreamWriter& w) {
                w.writeStartElement("a");
                w.writeEndElement();
                // Nothing is open any more, so this call writes nothing.
                w.writeEndElement();
            },
            "<a/>" },
        { "qualified names as passed",
            [](CVxXmlStreamWriter& w) {
                // The prefix is passed through without a declaration being added, and the end tag
                // repeats the whole name.
                w.writeStartElement("p:a");
                w.writeCharacters("x");
                w.writeEndElement();
            },
            "<p:a>x</p:a>" },
        { "comment closes the start tag",
            [](CVxXmlStreamWriter& w) {
                w.writeStartElement("a");
                w.writeComment(" note ");
                w.writeEndElement();
                // Written after the root is closed; an empty comment leaves just the four dashes
                // of its delimiters.
                w.writeComment("");
            },
            "<a><!-- note --></a><!---->" },
        { "dashes in a comment are kept apart",
            [](CVxXmlStreamWriter& w) {
                // XML forbids two dashes in a row inside a comment and a dash right before its
                // end. A space therefore goes between neighbouring dashes and after a final one:
                // three dashes become '- - -', and the lone dash becomes a dash and a space.
                w.writeComment("a--b---c-");
                w.writeComment("-");
            },
            "<!--a- -b- - -c- --><!--- -->" },
        { "indented document",
            [](CVxXmlStreamWriter& w) {
                // Each start tag and comment goes on a new line, indented by four spaces per
                // level, and the first one too, so the output begins with a line feed. An element
                // holding only text, like b, keeps its end tag on the same line.
                w.setAutoFormatting(true);
                w.writeStartElement("a");
                w.writeAttribute("x", "1");
                w.writeStartElement("b");
                w.writeCharacters("t");
                w.writeEndElement();
                w.writeStartElement("c");
                w.writeEndElement();
                w.writeComment("k");
                w.writeEndElement();
                w.writeEndDocument();
            },
            "\n<a x=\"1\">\n    <b>t</b>\n    <c/>\n    <!--k-->\n</a>\n" },
        { "indented text followed by a child",
            [](CVxXmlStreamWriter& w) {
                // After text the child b is written without a line break, which would otherwise
                // become part of the mixed content. The end tag of a follows a child and gets a
                // line of its own.
                w.setAutoFormatting(true);
                w.writeStartElement("a");
                w.writeCharacters("t");
                w.writeStartElement("b");
                w.writeEndDocument();
            },
            "\n<a>t<b/>\n</a>\n" },
        { "elements without content take attributes and close at the next call",
            [](CVxXmlStreamWriter& w) {
                w.setAutoFormatting(true);
                w.writeStartElement("a");
                // An empty element accepts attributes until the next call closes it, but it never
                // counts as open: c becomes its sibling, and the writeEndElement further down
                // closes d, not e.
                w.writeEmptyElement("b");
                w.writeAttribute("x", "1");
                w.writeEmptyElement(CVxLatin1String("c"));
                w.writeStartElement("d");
                w.writeEmptyElement("e");
                w.writeEndElement();
                w.writeEmptyElement("f");
                w.writeCharacters("t");
                w.writeEmptyElement("g");
                w.writeEndDocument();
            },
            "\n<a>\n    <b x=\"1\"/>\n    <c/>\n    <d>\n        <e/>\n    </d>\n    <f/>t<g/>\n</a>\n" },
        { "Latin-1 names and values of units",
            [](CVxXmlStreamWriter& w) {
                const CVxString value("v<\xC3\xA9");
                w.writeStartElement(CVxLatin1String("r\xE9"));
                w.writeAttribute(CVxLatin1String("n\xE9"), value);
                // The length counts units: two of the three in the value are taken, 'v' and '<',
                // so the accented letter is left out.
                w.writeAttribute(CVxLatin1String("u"), value.unicode(), 2);
                w.writeStartElement(CVxLatin1String("s"));
                w.writeCharacters("t");
                w.writeEndDocument();
            },
            "<r\xC3\xA9 n\xC3\xA9=\"v&lt;\xC3\xA9\" u=\"v&lt;\"><s>t</s></r\xC3\xA9>\n" },
        { "the same without indentation",
            [](CVxXmlStreamWriter& w) {
                w.writeStartElement("a");
                w.writeCharacters("t");
                w.writeStartElement("b");
                w.writeEndDocument();
            },
            "<a>t<b/></a>\n" },
    };
    for (const SWriterCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both targets can share one expected text because none of these cases writes an XML
        // declaration, where the two differ.
        EXPECT_EQ(writtenBytes(c.calls), c.expected);
        EXPECT_EQ(writtenToString(c.calls), c.expected);
    }
}

TEST(CVxXmlStreamWriterTest, DeclarationNamesTheEncodingOnlyForBytes)
{
    // Bytes have an encoding to name, whereas a string holds characters and its declaration leaves
    // the encoding out. The line feed between declaration and root is written once, although
    // formatting is on.
    const WriterCalls calls = [](CVxXmlStreamWriter& w) {
        w.setAutoFormatting(true);
        w.writeStartDocument();
        w.writeStartElement("a");
        w.writeEndDocument();
    };
    EXPECT_EQ(writtenBytes(calls), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>\n");
    EXPECT_EQ(writtenToString(calls), "<?xml version=\"1.0\"?>\n<a/>\n");
}

TEST(CVxXmlStreamWriterTest, TargetsKeepWhatTheyHeld)
{
    // A byte array is written from its beginning and not cleared: the four bytes of the element
    // replace 0123, and 456789 stays behind.
    CVxByteArray bytes("0123456789");
    {
        CVxXmlStreamWriter writer(&bytes);
        writer.writeStartElement("a");
        writer.writeEndElement();
    }
    EXPECT_EQ(bytes, CVxByteArray("<a/>456789"));

    // A string, by contrast, is appended to.
    CVxString text("head ");
    CVxXmlStreamWriter writer(&text);
    // The tag is still open at this point, so the text checked next has no closing '>' yet.
    writer.writeStartElement(stringOf(u"\u00e9\U0001F600"));
    // Output reaches the string with every call, before the writer is done.
    EXPECT_EQ(text, stringOf(u"head <\u00e9\U0001F600"));
}

TEST(CVxXmlStreamWriterTest, NamespacedAttributesGetGeneratedPrefixes)
{
    // The attributes come from a reader so that they carry namespaces. The second URI holds an
    // ampersand and quotes once it is read, which the writer has to escape again in its
    // declaration.
    CVxXmlStreamReader reader(CVxByteArray("<r xmlns:p='urn:a' xmlns:q='urn:b?x=1&amp;y=\"2\"' p:x='1' p:y='2' "
                                           "q:z='3' xml:lang='en' plain='4'/>"));
    while (reader.readNext() != CVxXmlStreamReader::StartElement && !reader.atEnd()) { }
    ASSERT_EQ(reader.error(), CVxXmlStreamReader::NoError);
    const CVxXmlStreamAttributes attributes = reader.attributes();

    // Each namespace gets a generated prefix on first use: x declares n1, y shares it, and z
    // declares n2. The child is inside e and can use n1 without a new declaration, but for the
    // sibling that scope is over and n3 is declared. The xml prefix is built into XML and needs no
    // declaration.
    const std::string written = writtenBytes([&](CVxXmlStreamWriter& w) {
        w.writeStartElement("e");
        w.writeAttributes(attributes);
        w.writeStartElement("child");
        w.writeAttribute(attributes.at(0));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement("sibling");
        w.writeAttribute(attributes.at(0));
        w.writeEndDocument();
    });
    // Declarations are scoped to their element; the prefix count goes on from one element to the next.
    EXPECT_EQ(written,
        "<e xmlns:n1=\"urn:a\" n1:x=\"1\" n1:y=\"2\" xmlns:n2=\"urn:b?x=1&amp;y=&quot;2&quot;\" n2:z=\"3\" "
        "xml:lang=\"en\" plain=\"4\"><child n1:x=\"1\"/></e><sibling xmlns:n3=\"urn:a\" n3:x=\"1\"/>\n");

    // What was written reads back with the same namespaces.
    CVxXmlStreamReader again(CVxByteArray(written.c_str()));
    // Reads no further than the first start tag: the output has two top-level elements, and the
    // reader reports content after the first as an error.
    while (again.readNext() != CVxXmlStreamReader::StartElement && !again.atEnd()) { }
    ASSERT_EQ(again.error(), CVxXmlStreamReader::NoError);
    const CVxXmlStreamAttributes readBack = again.attributes();
    ASSERT_EQ(readBack.size(), attributes.size());
    for (int i = 0; i < readBack.size(); ++i) {
        // Namespace, local name and value have to agree. Prefixes are not compared, because p and
        // q were replaced by generated ones.
        EXPECT_EQ(readBack.at(i).namespaceUri(), attributes.at(i).namespaceUri().toString());
        EXPECT_EQ(readBack.at(i).name(), attributes.at(i).name().toString());
        EXPECT_EQ(readBack.at(i).value(), attributes.at(i).value().toString());
    }
}

// A device that takes `room` bytes in all and then writes short.
class CShortDevice : public CVxBuffer {
public:
    CShortDevice(CVxByteArray* bytes, std::int64_t room)
        : CVxBuffer(bytes)
        , m_room(room)
    {
        open(WriteOnly);
    }
    // Counts every attempt, also those that take few or no bytes, so a test can tell whether the
    // writer tried again.
    int writeCalls = 0;

protected:
    std::int64_t writeData(const char* data, std::int64_t size) override
    {
        ++writeCalls;
        // Takes what still fits, and nothing once the room is used up. The caller sees the
        // shortage from a returned count below the size it asked for.
        const std::int64_t n = std::min(size, m_room);
        m_room -= n;
        return CVxBuffer::writeData(data, n);
    }

private:
    // Bytes the device will still accept; it only goes down.
    std::int64_t m_room;
};

TEST(CVxXmlStreamWriterTest, ShortWriteStopsDeviceOutput)
{
    CVxByteArray bytes;
    // Six bytes hold the start tag with its '>' (three bytes) and then 'lon' of the text.
    CShortDevice device(&bytes, 6);
    CVxXmlStreamWriter writer(&device);
    writer.writeStartElement("a");
    EXPECT_FALSE(writer.hasError());
    writer.writeCharacters("long text");
    EXPECT_TRUE(writer.hasError());
    // Once an error is set, later calls must not reach the device: the end tag that
    // writeEndDocument would add causes no further write.
    const int callsAtError = device.writeCalls;
    writer.writeEndDocument();
    EXPECT_EQ(device.writeCalls, callsAtError);
    EXPECT_EQ(bytes, CVxByteArray("<a>lon"));
}

TEST(CVxXmlStreamWriterTest, DeviceNotOpenForWritingIsAnError)
{
    CVxByteArray bytes;
    // Never opened, so the first write already fails and the array stays empty.
    CVxBuffer closed(&bytes);
    CVxXmlStreamWriter writer(&closed);
    writer.writeStartElement("a");
    EXPECT_TRUE(writer.hasError());
    EXPECT_TRUE(bytes.isEmpty());
}

class CVxXmlStreamWriterLogTest : public LoggerTest { };

TEST_F(CVxXmlStreamWriterLogTest, WithoutTargetEveryWriteWarns)
{
    const std::string output = debugOutputOf([] {
        // The cast selects the constructor for string targets, since a bare null pointer would fit
        // more than one. A missing target is reported in the log and does not set the error state.
        CVxXmlStreamWriter writer(static_cast<CVxString*>(nullptr));
        writer.writeStartElement("a");
        EXPECT_FALSE(writer.hasError());
    });
    EXPECT_NE(output.find("CVxXmlStreamWriter: No device"), std::string::npos) << output;
}

// The input without the characters XML 1.0 forbids, decided per code point.
std::u16string withoutForbidden(const std::u16string& text)
{
    std::u16string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool pair
            = unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        if (pair) {
            // The old index is used for the copy, and the increment steps over the second half;
            // the loop's own increment then moves past the pair. A complete pair stands for a code
            // point from U+10000 up, all of which XML allows.
            kept += text.substr(i++, 2);
            continue;
        }
        // Half a surrogate pair without its partner also ends up here, and is dropped as a
        // forbidden character.
        if (VxXmlIsChar(unit))
            kept += unit;
    }
    return kept;
}

// What the reader gave back for the three places the text was written to.
struct SReadBack {
    std::u16string attribute;
    std::u16string comment;
    std::u16string text;
};

// Writes `value` as an attribute, a comment and character data, and reads the document back.
template <typename Target> SReadBack roundTrip(const std::u16string& value, const std::u16string& comment)
{
    Target target;
    {
        // The inner block ends the writer's life before the target is read.
        CVxXmlStreamWriter writer(&target);
        writer.writeStartDocument();
        writer.writeStartElement("r");
        writer.writeAttribute("a", stringOf(value));
        writer.writeComment(stringOf(comment));
        writer.writeCharacters(stringOf(value));
        writer.writeEndDocument();
    }
    SReadBack result;
    CVxXmlStreamReader reader(target);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case CVxXmlStreamReader::StartElement:
            // Copied at once, because the reader's data for this token is not kept here beyond the
            // next read.
            result.attribute = u16Of(reader.attributes().value("a"));
            break;
        case CVxXmlStreamReader::Comment:
            result.comment = u16Of(reader.text());
            break;
        case CVxXmlStreamReader::Characters:
            // Appended rather than assigned, since the reader can deliver one run of text as
            // several Characters tokens.
            result.text += u16Of(reader.text());
            break;
        default:
            break;
        }
    }
    EXPECT_EQ(reader.error(), CVxXmlStreamReader::NoError) << reader.errorString().toStdString();

    return result;
}

// A comment has no references: the reader reads each of its line ends as one line feed.
std::u16string withLineFeeds(std::u16string text)
{
    // The search goes on from the line feed just put in, so neighbouring line ends are each
    // handled: CR LF CR becomes two line feeds.
    for (std::size_t at = text.find(u'\r'); at != std::u16string::npos; at = text.find(u'\r', at)) {
        const bool crlf = at + 1 < text.size() && text[at + 1] == u'\n';
        text.replace(at, crlf ? 2 : 1, u"\n");
    }
    return text;
}

template <typename Target> void expectRoundTrip(const std::u16string& value)
{
    // Comments get the text without its dashes, which the writer keeps apart.
    std::u16string comment = value;
    comment.erase(std::remove(comment.begin(), comment.end(), u'-'), comment.end());
    const SReadBack back = roundTrip<Target>(value, comment);
    const std::u16string expected = withoutForbidden(value);
    EXPECT_TRUE(back.attribute == expected);
    EXPECT_TRUE(back.text == expected);
    // The order matters. The writer drops forbidden characters first, which can bring a CR and an
    // LF together, and the reader then sees one line end: CR, U+0001, LF comes back as a single
    // line feed.
    EXPECT_TRUE(back.comment == withLineFeeds(withoutForbidden(comment)));
}

TEST(CVxXmlStreamWriterTest, ForbiddenCharactersAreDropped)
{
    const std::u16string value
        = u"a\u000Bb\u0000c\u001Fd\uFFFEe\uFFFFf\xD800g\xDFFFh\U0001F600i\u0085\u00A0\u2028\xDBFF"s;
    EXPECT_EQ(writtenBytes([&](CVxXmlStreamWriter& w) {
        // Names are filtered too: the element comes out as plain n.
        w.writeStartElement(stringOf(u"n\u0001"));
        w.writeAttribute("v", stringOf(value));
        w.writeCharacters(stringOf(value));
        w.writeComment(stringOf(value));
        w.writeEndElement();
    }),
        "<n "
        "v=\"abcdefgh\xF0\x9F\x98\x80i\xC2\x85\xC2\xA0\xE2\x80\xA8\">"
        "abcdefgh\xF0\x9F\x98\x80i\xC2\x85\xC2\xA0\xE2\x80\xA8"
        "<!--abcdefgh\xF0\x9F\x98\x80i\xC2\x85\xC2\xA0\xE2\x80\xA8--></n>");
    expectRoundTrip<CVxByteArray>(value);
    expectRoundTrip<CVxString>(value);
}

TEST(CVxXmlStreamWriterTest, RandomTextRoundTrips)
{
    // Markup, white space, controls, the non-characters, both halves of surrogate pairs, and a few
    // ordinary characters of each UTF-8 length.
    const char16_t alphabet[]
        = { u'<', u'>', u'&', u'"', u'\'', u']', u'-', u' ', u'\t', u'\n', u'\r', 0x0, 0x1, 0xB, 0xC, 0x1F, 0x7F, 0x85,
              0xA0, 0xFFFE, 0xFFFF, 0xFFFD, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, u'a', u'Z', 0xE9, 0x4E2D, 0xFEFF };
    // A fixed seed makes the engine repeat the same numbers on every run, so a failing round can
    // be run again.
    std::mt19937 random(5);
    // Both bounds are included, hence the minus one.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
    // Lengths around the size of the pieces the writer escapes at once, so that pieces are cut.
    std::uniform_int_distribution<int> length(0, 9000);
    for (int round = 0; round < 60; ++round) {
        // The first 50 rounds are cut to at most 39 units, where odd neighbours such as split
        // pairs and CR LF meet the ends of the text often. The last ten use the full length, up to
        // 9000.
        std::u16string value(std::size_t(round < 50 ? length(random) % 40 : length(random)), u' ');
        for (char16_t& unit : value)
            unit = alphabet[pick(random)];
        SCOPED_TRACE(round);
        expectRoundTrip<CVxByteArray>(value);
        expectRoundTrip<CVxString>(value);
    }
}

// Plain ASCII goes out in blocks: a character to escape or drop, or one beyond ASCII, is written as
// it is alone wherever it falls among plain ones.
TEST(CVxXmlStreamWriterTest, EachCharacterAmongPlainOnesIsWrittenAsAlone)
{
    // Every character here is written unchanged in both places, the space and the apostrophe
    // included.
    const std::u16string plain = u"abcdefghijklmnopqrstuvwxyz0123456789 '~";
    for (const std::u16string& special : { u"<"s, u">"s, u"&"s, u"\""s, u"\t"s, u"\n"s, u"\r"s, u"\x01"s, u"\x1f"s,
             u"\x7f"s, u"\u00e9"s, u"\uFFFE"s, u"\U0001F600"s, u"\xD800"s }) {
        const std::string alone = writtenBytes([&](CVxXmlStreamWriter& w) {
            w.writeStartElement("n");
            w.writeAttribute("v", stringOf(special));
            w.writeCharacters(stringOf(special));
        });
        // The text up to the value, '<n v="', is six characters long, so the value starts at index
        // 6. A quote inside it is escaped, so the first one found closes it. For '<' the escape
        // takes indexes 6 to 9, the quote is at 10, and the character data starts at 12, two
        // further on. It runs to the end because the element is never closed.
        const std::size_t valueEnd = alone.find('"', 6);
        const std::string attribute = alone.substr(6, valueEnd - 6);
        const std::string text = alone.substr(valueEnd + 2);
        // Moving the character through 21 positions, from the very front on, changes how many
        // plain ones come before it and so where it falls in a block.
        for (std::size_t at = 0; at <= 20; ++at) {
            SCOPED_TRACE(at);
            const std::u16string value = plain.substr(0, at) + special + plain.substr(at);
            // Narrowing each unit to a char loses nothing, since the plain text is all ASCII.
            const std::string before = std::string(plain.begin(), plain.begin() + long(at));
            const std::string after = std::string(plain.begin() + long(at), plain.end());
            EXPECT_EQ(writtenBytes([&](CVxXmlStreamWriter& w) {
                w.writeStartElement("n");
                w.writeAttribute("v", stringOf(value));
                w.writeCharacters(stringOf(value));
            }),
                "<n v=\"" + before + attribute + after + "\">" + before + text + after);
        }
    }
}

TEST(CVxXmlStreamWriterTest, PairsAtPieceBoundariesSurvive)
{
    // The pair starts at these indexes: at 4095 and 8191 its halves lie on both sides of a
    // multiple of 4096, at 4094 it ends right before one, and at 4096 it starts on one. Halves
    // handled separately would be dropped as forbidden, and the comparison would fail.
    for (const std::size_t at : { 4094u, 4095u, 4096u, 8191u }) {
        std::u16string value(at, u'x');
        value += u"\U0001F600";
        // Each of these takes two bytes in UTF-8, so 140,000 bytes of output lie between the two
        // pairs.
        value += std::u16string(70000, u'\u00e9');
        value += u"\U0001F601";
        SCOPED_TRACE(at);
        expectRoundTrip<CVxByteArray>(value);
        expectRoundTrip<CVxString>(value);
    }
}

} // namespace
