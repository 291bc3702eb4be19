/*
 * Feeds small XML documents to the stream reader and compares what it reports. Most tests are
 * tables that pair a document with the token text expected for it, where an error is written as
 * its number and message and ends the stream. The other tests step a reader by hand with readNext
 * until atEnd answers true, and look at the current token, its attributes and its error. They also
 * cover the calls that consume whole elements, and attribute data that is kept after the reader
 * has moved on or is gone.
 */
#include "CVxXmlStreamReader.h"
#include "XmlTokenStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The whole stream for input that ends before even the start of the document is reported, so no SD
// stands in front. Once SD or a start tag has been reported, the same message follows it instead.
const char* const kPremature = "ERROR 4 Premature end of document.";

TEST(CVxXmlStreamReaderTest, TokenStreams)
{
    // In the expected text SD and ED are the start and end of the document, C(..) is character
    // data, !(..) a comment and ?(target|data) a processing instruction. A self-closed element
    // gives a start and an end token. A CDATA section and the text after it stay two C tokens, and
    // namespace declarations are not listed among the attributes. Line ends become one line feed
    // in text but one space in attribute values, so CR LF gives a single space there.
    const SVxXmlDocumentCase cases[] = {
        { "<a/>", "SD <a> </a> ED" },
        { "<?xml version='1.0'?><a x='1' y=\"2\">t</a>", "SD <a x=1 y=2> C(t) </a> ED" },
        { "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<a/>", "SD <a> </a> ED" },
        { "<!--c--><?p d e?><a><!--x--><?q?><![CDATA[<&]]>b</a><!--z-->",
            "SD !(c) ?(p|d e) <a> !(x) ?(q|) C(<&) C(b) </a> !(z) ED" },
        { "<!DOCTYPE a><a/><!DOCTYPE b><?p?>", "SD DTD <a> </a> DTD ?(p|) ED" },
        { "<a> <b>x</b> </a>", "SD <a> C( ) <b> C(x) </b> C( ) </a> ED" },
        { "<a>x]>y</a>", "SD <a> C(x]>y) </a> ED" },
        { "<a>x\r\ny\rz</a>", "SD <a> C(x\ny\nz) </a> ED" },
        { "<a b='x\r\ny\tz'/>", "SD <a b=x y z> </a> ED" },
        { "<p:a xmlns:p='u' p:b='1' b='2'/>", "SD <p:a p:b=1 b=2> </p:a> ED" },
        { "<a b=''/>", "SD <a b=> </a> ED" },
        { "<a$b='1'/>", "SD ERROR 3 Invalid XML name." },
        { "<a $b='1'/>", "SD <a $b=1> </a> ED" },
        { "\xEF\xBB\xBF<?xml version='1.0'?><a/>", "SD <a> </a> ED" },
    };
    VxExpectXmlTokenStreams(std::begin(cases), std::end(cases));
}

TEST(CVxXmlStreamReaderTest, WellFormednessErrors)
{
    // Tokens completed before the error are still delivered: x followed by a control character
    // gives C(x) first and the error second. Faults inside the XML declaration come without SD,
    // because the declaration is read before the start of the document is reported. Number 3 is a
    // document that is not well formed, number 4 one that ends too early.
    const SVxXmlDocumentCase cases[] = {
        { "", kPremature },
        { "<a", kPremature },
        { "<ab>", "SD <ab> ERROR 4 Premature end of document." },
        { "<!--c-->", "SD !(c) ERROR 4 Premature end of document." },
        { "<a b='1'", "SD ERROR 4 Premature end of document." },
        { "text<a/>", "SD ERROR 3 Start tag expected." },
        { "\x01<a/>", "SD ERROR 3 Start tag expected." },
        { "<a/>text", "SD <a> </a> ERROR 3 Extra content at end of document." },
        { "<a/><b/>", "SD <a> </a> ERROR 3 Extra content at end of document." },
        { "<a></b>", "SD <a> ERROR 3 Opening and ending tag mismatch." },
        { "<a>]]></a>", "SD <a> ERROR 3 Sequence ']]>' not allowed in content." },
        { "<a><!-- x -- y --></a>", "SD <a> ERROR 3 Expected '>', but got ' '." },
        { "<1a/>", "SD ERROR 3 Expected '?', '!', or '[a-zA-Z]', but got '[0-9]'." },
        { "<a><1/></a>", "SD <a> ERROR 3 Unexpected '[0-9]'." },
        { "<a>\x01</a>", "SD <a> ERROR 3 Unexpected ''." },
        { "<a>x\x01</a>", "SD <a> C(x) ERROR 3 Unexpected ''." },
        { "<a b='1'c='2'/>", "SD ERROR 3 Expected '>' or '/', but got '[a-zA-Z]'." },
        { "<?xml version='1.1'?><a/>", "ERROR 3 Unsupported XML version." },
        { "<?xml version='1.0 '?><a/>", "ERROR 3 Invalid XML version string." },
        { "<?xml version='1.0' standalone='yes' encoding='UTF-8'?><a/>",
            "ERROR 3 The standalone pseudo attribute must appear after the encoding." },
        { "<?xml version='1.0' standalone='maybe'?><a/>", "ERROR 3 Standalone accepts only yes or no." },
        { "<?xml version='1.0' encoding='8bit'?><a/>", "ERROR 3 8bit is an invalid encoding name." },
        { "<?xml version='1.0' encoding='latin1'?><a/>", "ERROR 3 Encoding latin1 is unsupported" },
        { "<?xml version='1.0' flavour='x'?><a/>", "ERROR 3 Invalid attribute in XML declaration." },
        { "<?xml encoding='UTF-8'?><a/>", "ERROR 3 Expected 'version', but got '[a-zA-Z]'." },
        { "<a><?XML x?></a>", "SD <a> ERROR 3 XML declaration not at start of document." },
        { "<a><?XmL?></a>", "SD <a> ERROR 3 Invalid processing instruction name." },
        { "<a><?p:q x?></a>", "SD <a> ERROR 3 p:q is an invalid processing instruction name." },
        { "<a><![CDATA[\x01]]></a>", "SD <a> ERROR 3 Invalid XML character." },
        { "<a><!--\x02--></a>", "SD <a> ERROR 3 Invalid XML character." },
        { "<a>\xEF\xBF\xBE</a>", "SD <a> ERROR 3 Unexpected ''." },
    };
    VxExpectXmlTokenStreams(std::begin(cases), std::end(cases));
}

// Where markup cannot go on, the message names what was read: each punctuation character as
// itself, every kind of white space as a space, digits and control characters by their class.
TEST(CVxXmlStreamReaderTest, SyntaxErrorsNameTheCharacterRead)
{
    // The slash, '!' and '?' are absent because each of them may follow '<' in valid markup. Every
    // character here is tried inside an open element, so the start tag of a is reported before the
    // error.
    for (const char c : std::string("<>&#'\"[]()|=%:;,-+*.")) {
        const std::string expected = std::string("SD <a> ERROR 3 Unexpected '") + c + "'.";
        EXPECT_EQ(VxXmlTokenStream(std::string("<a><") + c + "/></a>"), expected) << c;
    }
    // Tab and carriage return are both named as a space. 0x1F gives an empty name between the
    // quotes, while 0x7F gets as far as the name check and fails there with another message.
    const SVxXmlDocumentCase cases[] = {
        { "<a>< /></a>", "SD <a> ERROR 3 Unexpected ' '." },
        { "<a><\t/></a>", "SD <a> ERROR 3 Unexpected ' '." },
        { "<a><\r/></a>", "SD <a> ERROR 3 Unexpected ' '." },
        { "<a><7/></a>", "SD <a> ERROR 3 Unexpected '[0-9]'." },
        { "<a><\x1F/></a>", "SD <a> ERROR 3 Unexpected ''." },
        { "<a><\x7F/></a>", "SD <a> ERROR 3 Invalid XML name." },
    };
    VxExpectXmlTokenStreams(std::begin(cases), std::end(cases));
}

TEST(CVxXmlStreamReaderTest, ByteOrderAndEncoding)
{
    // Sizes are given because some of these documents hold zero bytes.
    EXPECT_EQ(VxXmlTokenStream(std::string("\xFF\xFE<\0a\0", 6)), "ERROR 3 Unsupported bom!");
    // The same six-byte layout with the bytes of each unit swapped. The size argument keeps the
    // zeros, where a plain C string would end at the first one.
    EXPECT_EQ(VxXmlTokenStream(std::string("\xFE\xFF\0<\0a", 6)), "ERROR 3 Unsupported bom!");
    // No byte order mark here: the zero bytes around the first '<' are enough for the input to be
    // refused, with the same message.
    EXPECT_EQ(VxXmlTokenStream(std::string("<\0a\0/\0>\0", 8)), "ERROR 3 Unsupported bom!");
    EXPECT_EQ(VxXmlTokenStream(std::string("\0\0\0<\0\0\0a", 8)), "ERROR 3 Unsupported bom!");
    // 0xC3 opens a two-byte UTF-8 sequence that '(' cannot continue, and the error arrives before
    // the start tag in front of it is reported. The ISO-8859-1 byte 0xE9 comes out as the two
    // UTF-8 bytes C3 A9, and the declared encoding is followed even after a UTF-8 mark.
    const SVxXmlDocumentCase cases[] = {
        { "<a>\xC3(</a>", "SD ERROR 3 Encountered incorrectly encoded content." },
        { "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE9</a>", "SD <a> C(\xC3\xA9) </a> ED" },
        { "\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE9</a>", "SD <a> C(\xC3\xA9) </a> ED" },
        { "<a>\xC3\xA9</a>", "SD <a> C(\xC3\xA9) </a> ED" },
    };
    VxExpectXmlTokenStreams(std::begin(cases), std::end(cases));
}

TEST(CVxXmlStreamReaderTest, StringInputLocksTheEncoding)
{
    // A string already holds characters, so the encoding it declares is not used for decoding and
    // an unsupported name such as latin1 does no harm. The same declaration in a byte array is an
    // error, as the next check shows.
    CVxXmlStreamReader fromString(CVxString("<?xml version='1.0' encoding='latin1'?><a>\xC3\xA9</a>"));
    EXPECT_EQ(VxXmlTokenStream(fromString), "SD <a> C(\xC3\xA9) </a> ED");
    EXPECT_EQ(
        VxXmlTokenStream("<?xml version='1.0' encoding='latin1'?><a/>"), "ERROR 3 Encoding latin1 is unsupported");
    // The form of the name is still checked for string input: an encoding name has to begin with a
    // letter.
    CVxXmlStreamReader badName(CVxString("<?xml version='1.0' encoding='-x'?><a/>"));
    EXPECT_EQ(VxXmlTokenStream(badName), "ERROR 3 -x is an invalid encoding name.");
}

TEST(CVxXmlStreamReaderTest, AtEnd)
{
    // Empty input does not count as finished until a read has been tried. That first read fails
    // with Invalid, and the error is what makes atEnd true.
    CVxXmlStreamReader empty(CVxByteArray(""));
    EXPECT_FALSE(empty.atEnd());
    EXPECT_EQ(empty.readNext(), CVxXmlStreamReader::Invalid);
    EXPECT_TRUE(empty.atEnd());

    CVxXmlStreamReader reader(CVxByteArray("<a/>"));
    // The four tokens are start of document, start of a, end of a and end of document. The last
    // one is returned by readNext before atEnd turns true, so the loop counts it.
    int tokens = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        ++tokens;
    }
    EXPECT_EQ(tokens, 4);
    EXPECT_EQ(reader.tokenType(), CVxXmlStreamReader::EndDocument);

    // An error ends the loop just as the end of the document does, which is why error has to be
    // looked at afterwards. Reading on returns Invalid again and does not resume.
    CVxXmlStreamReader broken(CVxByteArray("<a></b>"));
    while (!broken.atEnd())
        broken.readNext();
    EXPECT_EQ(broken.error(), CVxXmlStreamReader::NotWellFormedError);
    EXPECT_TRUE(broken.hasError());
    EXPECT_EQ(broken.readNext(), CVxXmlStreamReader::Invalid);
}

TEST(CVxXmlStreamReaderTest, Attributes)
{
    CVxXmlStreamReader reader(CVxByteArray("<r xmlns='d' xmlns:p='u'><a p:x='1' y='' z='3'/></r>"));
    // The first read gives the start of the document, the second the start tag of r, whose two
    // namespace declarations leave its attribute list empty.
    reader.readNext();
    reader.readNext();
    EXPECT_EQ(reader.attributes().size(), 0);
    EXPECT_EQ(reader.namespaceUri().toString(), CVxString("d"));
    reader.readNext();
    const CVxXmlStreamAttributes held = reader.attributes();
    ASSERT_EQ(held.size(), 3);
    // A null value means the attribute is absent, an empty one that it was written with nothing in
    // it, so y is empty but not null.
    EXPECT_TRUE(held.value(CVxLatin1String("missing")).isNull());
    EXPECT_FALSE(held.value(CVxLatin1String("y")).isNull());
    EXPECT_TRUE(held.value(CVxLatin1String("y")).isEmpty());
    // Lookup by a single name compares the qualified name: x finds nothing although an attribute
    // has that local name, while p:x finds it further down.
    EXPECT_TRUE(held.value(CVxLatin1String("x")).isNull());
    EXPECT_TRUE(held.hasAttribute(CVxLatin1String("y")));
    EXPECT_FALSE(held.hasAttribute(CVxLatin1String("missing")));
    EXPECT_EQ(held.at(0).name().toString(), CVxString("x"));
    EXPECT_EQ(held.at(0).namespaceUri().toString(), CVxString("u"));
    EXPECT_EQ(held.at(0).qualifiedName().toString(), CVxString("p:x"));
    // The default namespace applies to elements only. The unprefixed y has no namespace, while the
    // element a around it is in d.
    EXPECT_TRUE(held.at(1).namespaceUri().isEmpty());
    EXPECT_EQ(reader.name().toString(), CVxString("a"));
    EXPECT_EQ(reader.namespaceUri().toString(), CVxString("d"));
    while (!reader.atEnd())
        reader.readNext();
    // The list read before still reads its values after the reader moved on.
    EXPECT_EQ(held.value(CVxString("p:x")).toString(), CVxString("1"));
    EXPECT_EQ(held.value(CVxLatin1String("z")).toString(), CVxString("3"));
}

// The reader reuses its list for the next start tag once no one else holds it: a single attribute
// copied out, and a held list with a default attribute, must both survive that and the reader.
TEST(CVxXmlStreamReaderTest, HeldAttributesOutliveTheReader)
{
    // Declared outside the inner block, so that the checks after it run when the reader has been
    // destroyed.
    CVxXmlStreamAttribute first;
    CVxXmlStreamAttributes second;
    {
        // The internal DTD gives attribute d of element e the default dv. The e elements that do
        // not write d receive it, marked as default; the third one writes its own.
        CVxXmlStreamReader reader(
            CVxByteArray("<!DOCTYPE r [<!ATTLIST e d CDATA 'dv'>]><r><e a='1'/><e p:a='2' b='x' xmlns:p='u'/>"
                         "<e a='3' d='written'/><e b='4'/></r>"));
        // Stops on an error as well as on a start tag, so a broken document cannot loop forever.
        const auto nextStartTag = [&reader] {
            while (reader.readNext() != CVxXmlStreamReader::StartElement && !reader.atEnd()) { }
        };
        // The first call lands on r, the second on the first e.
        nextStartTag();
        nextStartTag();
        first = reader.attributes().at(0);
        nextStartTag();
        second = reader.attributes();
        std::string later;
        while (!reader.atEnd()) {
            if (reader.readNext() == CVxXmlStreamReader::StartElement)
                later += VxXmlCurrentToken(reader);
        }
        // The star marks a value supplied by the DTD, so the d that was written has none.
        EXPECT_EQ(later, "<e a=3 d=written><e b=4 *d=dv>");
    }
    EXPECT_EQ(first.qualifiedName().toString(), CVxString("a"));
    EXPECT_EQ(first.value().toString(), CVxString("1"));
    EXPECT_FALSE(first.isDefault());
    // p:a, b and the default d make three; the declaration of p is not counted. That declaration
    // stands after p:a in the tag, and the prefix is still resolved.
    ASSERT_EQ(second.size(), 3);
    EXPECT_EQ(second.at(0).qualifiedName().toString(), CVxString("p:a"));
    EXPECT_EQ(second.at(0).name().toString(), CVxString("a"));
    EXPECT_EQ(second.at(0).namespaceUri().toString(), CVxString("u"));
    EXPECT_EQ(second.at(0).value().toString(), CVxString("2"));
    EXPECT_EQ(second.value(CVxLatin1String("b")).toString(), CVxString("x"));
    EXPECT_TRUE(second.at(2).isDefault());
    EXPECT_EQ(second.at(2).name().toString(), CVxString("d"));
    EXPECT_EQ(second.at(2).value().toString(), CVxString("dv"));
    EXPECT_TRUE(second.at(2).namespaceUri().isNull());
    EXPECT_TRUE(CVxXmlStreamAttribute().value().isNull());
}

TEST(CVxXmlStreamReaderTest, ReadElementText)
{
    struct SCase {
        CVxXmlStreamReader::ReadElementTextBehaviour behaviour;
        const char* text;
        const char* after;
    };
    // At the child b the first behaviour stops with an error and returns the x gathered so far.
    // The second adds the child's text, x + c + y, and the third leaves it out. Both of these pass
    // over the comment and the processing instruction, and finish on the end tag of a.
    const SCase cases[] = {
        { CVxXmlStreamReader::ErrorOnUnexpectedElement, "x", "ERROR 1 Expected character data." },
        { CVxXmlStreamReader::IncludeChildElements, "xcy", "</a>" },
        { CVxXmlStreamReader::SkipChildElements, "xy", "</a>" },
    };
    for (const SCase& c : cases) {
        CVxXmlStreamReader reader(CVxByteArray("<a>x<b>c<!--n--></b><?p?>y</a>"));
        reader.readNext();
        reader.readNext();
        EXPECT_EQ(reader.readElementText(c.behaviour).toStdString(), c.text);
        EXPECT_EQ(VxXmlCurrentToken(reader), c.after);
    }
    // One read leaves the reader on the start of the document, not on a start tag, and the result
    // is then null rather than merely empty.
    CVxXmlStreamReader notOnStart(CVxByteArray("<a>x</a>"));
    notOnStart.readNext();
    EXPECT_TRUE(notOnStart.readElementText().isNull());
}

TEST(CVxXmlStreamReaderTest, SkipCurrentElement)
{
    // The children hold an empty element, text and a nested element, so skipping has to keep count
    // of depth: stopping at the first end tag would leave the reader on b.
    CVxXmlStreamReader reader(CVxByteArray("<a><b/><c>t<d/></c></a>"));
    reader.readNext();
    reader.readNext();
    reader.skipCurrentElement();
    EXPECT_EQ(VxXmlCurrentToken(reader), "</a>");
    EXPECT_EQ(reader.readNext(), CVxXmlStreamReader::EndDocument);
}

// The children of an element one after another, as a document's readers walk them; every way out
// of the loop (the end tag, the end of the document, an error) answers false and moves no further.
TEST(CVxXmlStreamReaderTest, ReadNextStartElement)
{
    // The first call has to pass the declaration and the comment to reach a.
    CVxXmlStreamReader reader(CVxByteArray("<?xml version='1.0'?><!--c--><a>t<b/><?p?><c><d/></c></a>"));
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(VxXmlCurrentToken(reader), "<a>");
    std::string children;
    while (reader.readNextStartElement()) {
        children += reader.name().toString().toStdString();
        // Needed to move past the child. Without it the call after b would meet the end tag of b,
        // answer false and end the loop before c.
        reader.skipCurrentElement();
    }
    EXPECT_EQ(children, "bc");
    EXPECT_EQ(VxXmlCurrentToken(reader), "</a>");
    EXPECT_FALSE(reader.readNextStartElement());
    EXPECT_EQ(reader.tokenType(), CVxXmlStreamReader::EndDocument);

    // The mismatched end tag shows up in the third call; the fourth stays false because the error
    // is kept.
    CVxXmlStreamReader broken(CVxByteArray("<a><b></a>"));
    EXPECT_TRUE(broken.readNextStartElement());
    EXPECT_TRUE(broken.readNextStartElement());
    EXPECT_FALSE(broken.readNextStartElement());
    EXPECT_EQ(broken.error(), CVxXmlStreamReader::NotWellFormedError);
    EXPECT_FALSE(broken.readNextStartElement());

    CVxXmlStreamReader cut(CVxByteArray("<a><b/>"));
    EXPECT_TRUE(cut.readNextStartElement());
    EXPECT_TRUE(cut.readNextStartElement());
    EXPECT_FALSE(cut.readNextStartElement());
    EXPECT_FALSE(cut.readNextStartElement());
    EXPECT_EQ(cut.error(), CVxXmlStreamReader::PrematureEndOfDocumentError);
}

TEST(CVxXmlStreamReaderTest, DeepNestingNeedsNoStack)
{
    // Deep enough that a call per nested element would be likely to exhaust the call stack.
    const int depth = 200000;
    std::string document;
    for (int i = 0; i < depth; ++i)
        document += "<a>";
    document += "t";
    for (int i = 0; i < depth; ++i)
        document += "</a>";
    CVxXmlStreamReader reader(CVxByteArray(document.data(), int(document.size())));
    reader.readNext();
    reader.readNext();
    // The text sits in the innermost element, so this one call passes 199,999 nested start tags
    // and as many end tags, then stops on the outermost end tag.
    EXPECT_EQ(reader.readElementText(CVxXmlStreamReader::IncludeChildElements).toStdString(), "t");
    EXPECT_EQ(reader.readNext(), CVxXmlStreamReader::EndDocument);
}

TEST(CVxXmlStreamReaderTest, LineAndColumn)
{
    CVxXmlStreamReader reader(CVxByteArray("<a>\n<b>\r\n</c>"));
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_EQ(reader.errorString().toStdString(), "Opening and ending tag mismatch.");
    EXPECT_EQ(reader.lineNumber(), 3);
    EXPECT_EQ(reader.columnNumber(), 4);
}

} // namespace
