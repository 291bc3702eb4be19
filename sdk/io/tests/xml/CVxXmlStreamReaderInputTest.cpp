// Input that arrives in pieces: truncated documents, and a device that delivers late.
#include "CVxBuffer.h"
#include "CVxIODevice.h"
#include "CVxIODevice_p.h"
#include "CVxXmlStreamReader.h"
#include "XmlTokenStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kSample
    = "<?xml version='1.0' encoding='UTF-8'?>\r\n"
      "<!DOCTYPE r [<!ENTITY e 'v<b/>'><!ATTLIST r d CDATA 'x'><!-- in -->"
      "<!ELEMENT r (#PCDATA|b)*><!ELEMENT s (a,(b|c)*,d?)+>]>\n"
      "<r xmlns:p='u' a='1'>t&amp;&e;<p:c k='&#233;'/><![CDATA[c]]><!--m--><?pi da?>\xC3\xA9</r>\n";

const char* const kSampleTokens
    = "SD !( in ) DTD <r a=1 *d=x> C(t&v) <b> </b> <p:c k=\xC3\xA9> </p:c> C(c) !(m) ?(pi|da) C(\xC3\xA9) </r> ED";

// A sequential device whose bytes are released by the test; each read hands out at most
// `perRead` of the released bytes.
class CTrickleDevice : public CVxIODevice {
public:
    explicit CTrickleDevice(std::string bytes, std::size_t perRead)
        : CVxIODevice(std::make_unique<CVxIODevicePrivate>())
        , m_bytes(std::move(bytes))
        , m_perRead(perRead)
    {
        open(ReadOnly);
    }

    bool isSequential() const override { return true; }
    std::int64_t bytesAvailable() const override { return std::int64_t(m_released - m_read); }
    void release(std::size_t count) { m_released = std::min(m_bytes.size(), m_released + count); }
    bool allReleased() const { return m_released == m_bytes.size(); }

protected:
    std::int64_t readData(char* data, std::int64_t maxSize) override
    {
        const std::size_t n = std::min({ std::size_t(maxSize), m_perRead, m_released - m_read });
        std::memcpy(data, m_bytes.data() + m_read, n);
        m_read += n;
        return std::int64_t(n);
    }
    std::int64_t writeData(const char*, std::int64_t) override { return -1; }

private:
    std::string m_bytes;
    std::size_t m_perRead;
    std::size_t m_released = 0;
    std::size_t m_read = 0;
};

TEST(CVxXmlStreamReaderInputTest, SampleReadsWhole)
{
    CVxXmlStreamReader reader(CVxByteArray(kSample.data(), int(kSample.size())));
    EXPECT_EQ(VxXmlTokenStream(reader), kSampleTokens);
}

TEST(CVxXmlStreamReaderInputTest, EveryTruncationIsAPrematureEnd)
{
    // The document is complete once the root's end tag has been read.
    const std::size_t complete = kSample.rfind("</r>") + 4;
    for (std::size_t length = 0; length < complete; ++length) {
        CVxXmlStreamReader reader(CVxByteArray(kSample.data(), int(length)));
        const std::string tokens = VxXmlTokenStream(reader);
        EXPECT_EQ(reader.error(), CVxXmlStreamReader::PrematureEndOfDocumentError)
            << "length " << length << ": " << tokens;
        EXPECT_TRUE(reader.atEnd());
    }
}

// Reads through premature ends, releasing `step` more bytes each time the reader runs dry.
std::string readTrickled(std::size_t step, std::size_t perRead, const std::string& document = kSample)
{
    CTrickleDevice device(document, perRead);
    CVxXmlStreamReader reader(&device);
    std::string stream;
    for (int guard = 0; guard < 100000; ++guard) {
        const CVxXmlStreamReader::TokenType type = reader.readNext();
        if (type == CVxXmlStreamReader::Invalid && reader.error() == CVxXmlStreamReader::PrematureEndOfDocumentError
            && !device.allReleased()) {
            device.release(step);
            continue;
        }
        stream += (stream.empty() ? "" : " ") + VxXmlCurrentToken(reader);
        if (type == CVxXmlStreamReader::Invalid || type == CVxXmlStreamReader::EndDocument)
            break;
    }
    return stream;
}

TEST(CVxXmlStreamReaderInputTest, DeviceDeliveringLateResumes)
{
    EXPECT_EQ(readTrickled(1, 1), kSampleTokens);
    EXPECT_EQ(readTrickled(3, 2), kSampleTokens);
    EXPECT_EQ(readTrickled(7, 8192), kSampleTokens);
    EXPECT_EQ(readTrickled(kSample.size(), 8192), kSampleTokens);
}

// A device's reads agree with the bytes read whole, however short the reads are. The cases: a
// U+FEFF inside the text is text (here the first read can end after exactly one 16-byte block of
// ASCII); a second mark after the byte-order mark is text too; and a first read that holds the mark
// and only the start of a character completes no character at all, which is no end of the input.
TEST(CVxXmlStreamReaderInputTest, MarksAndCutCharactersReadAlikeFromEveryCut)
{
    const std::string documents[] = {
        "<r>0123456789abc\xEF\xBB\xBF</r>",
        "\xEF\xBB\xBF\xEF\xBB\xBF<r a='1'>t</r>",
        "\xEF\xBB\xBF\xEF\xBB\xBF<?xml version='1.0'?><r/>",
        "\xEF\xBB\xBF<r>\xE4\xB8\xAD</r>",
        "\xEF\xBB\xBF\xE4\xB8\xAD<r/>",
    };
    for (const std::string& document : documents) {
        CVxXmlStreamReader fromBytes(CVxByteArray(document.data(), int(document.size())));
        const std::string expected = VxXmlTokenStream(fromBytes);
        // From four bytes a read on: the first read must hold enough to tell the encoding.
        for (std::size_t perRead = 4; perRead <= document.size(); ++perRead)
            EXPECT_EQ(readTrickled(document.size(), perRead, document), expected) << document << " " << perRead;
    }
    CVxXmlStreamReader markInText(CVxByteArray(documents[0].data(), int(documents[0].size())));
    EXPECT_EQ(VxXmlTokenStream(markInText), "SD <r> C(0123456789abc\xEF\xBB\xBF) </r> ED");
}

TEST(CVxXmlStreamReaderInputTest, BufferDevice)
{
    CVxByteArray bytes(kSample.data(), int(kSample.size()));
    CVxBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(CVxIODevice::ReadOnly));
    CVxXmlStreamReader reader(&buffer);
    EXPECT_EQ(VxXmlTokenStream(reader), kSampleTokens);
    EXPECT_TRUE(reader.atEnd());
}

TEST(CVxXmlStreamReaderInputTest, LongTextDeliveredInPiecesIsReadOnce)
{
    // A resumed run of text goes on where it stopped rather than starting again.
    std::string document = "<a>" + std::string(200000, 'x') + "</a>";
    CTrickleDevice device(document, 64);
    CVxXmlStreamReader reader(&device);
    std::size_t textUnits = 0;
    for (int guard = 0; guard < 1000000; ++guard) {
        const CVxXmlStreamReader::TokenType type = reader.readNext();
        if (type == CVxXmlStreamReader::Invalid && !device.allReleased()) {
            device.release(64);
            continue;
        }
        if (type == CVxXmlStreamReader::Characters)
            textUnits += std::size_t(reader.text().size());
        if (type == CVxXmlStreamReader::Invalid || type == CVxXmlStreamReader::EndDocument)
            break;
    }
    EXPECT_EQ(reader.tokenType(), CVxXmlStreamReader::EndDocument);
    EXPECT_EQ(textUnits, 200000u);
}

// A document far longer than one piece of decoding, with two- and three-byte characters falling
// on every byte position, also across the piece boundaries.
std::string longMixedDocument()
{
    std::string document = "<?xml version='1.0'?>\n<r>";
    for (int i = 0; document.size() < 300000; ++i) {
        document += "<e a='" + std::string(std::size_t(i % 7), 'x') + "\xC3\xA9'>t\xE2\x82\xAC"
            + std::string(std::size_t(i % 5), 'y');
        document += "</e>\r\n";
    }
    return document + "</r>";
}

// Every token of a long document, with the line each one ends on.
std::string longTokenStream(CVxXmlStreamReader& reader)
{
    std::string stream;
    while (!reader.atEnd()) {
        reader.readNext();
        stream += VxXmlCurrentToken(reader) + "@" + std::to_string(reader.lineNumber()) + " ";
    }
    return stream;
}

// Where each empty element of a document ends, as the line and column a reader should report there:
// "\r\n", "\r" and "\n" each end one line.
std::vector<std::pair<std::int64_t, std::int64_t>> linesAndColumnsAfterEachElement(const std::string& document)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> positions;
    std::int64_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < document.size(); ++i) {
        if (document.compare(i, 4, "<e/>") == 0)
            positions.emplace_back(line, std::int64_t(i + 4 - lineStart));
        const bool lineEnd = document[i] == '\n' || document[i] == '\r';
        if (document[i] == '\r' || (document[i] == '\n' && (i == 0 || document[i - 1] != '\r')))
            ++line;
        if (lineEnd)
            lineStart = i + 1;
    }
    return positions;
}

TEST(CVxXmlStreamReaderInputTest, LinesAndColumnsHoldThroughALongDocument)
{
    // Line ends of every kind at every offset, also split across the blocks counted at once, in a
    // document long enough that the reader drops what it has read on the way.
    std::mt19937 random(3);
    const char* const pieces[] = { "\n", "\r", "\r\n", "<e/>" };
    std::string document = "<r>";
    while (document.size() < 200000) {
        document.append(random() % 40, 'x');
        document += pieces[random() % 4];
    }
    document += "</r>";
    const auto expected = linesAndColumnsAfterEachElement(document);

    CVxXmlStreamReader reader(CVxByteArray(document.data(), int(document.size())));
    std::vector<std::pair<std::int64_t, std::int64_t>> reported;
    while (!reader.atEnd()) {
        if (reader.readNext() == CVxXmlStreamReader::StartElement && reader.name() == CVxLatin1String("e"))
            reported.emplace_back(reader.lineNumber(), reader.columnNumber());
    }
    ASSERT_EQ(reader.tokenType(), CVxXmlStreamReader::EndDocument);
    EXPECT_EQ(reported, expected);
}

TEST(CVxXmlStreamReaderInputTest, LongInputReadsAlikeFromEverySource)
{
    const std::string document = longMixedDocument();
    const CVxByteArray bytes(document.data(), int(document.size()));
    CVxXmlStreamReader fromBytes(bytes);
    const std::string expected = longTokenStream(fromBytes);
    ASSERT_EQ(fromBytes.tokenType(), CVxXmlStreamReader::EndDocument);

    CVxXmlStreamReader fromString(CVxString::fromUtf8(bytes));
    EXPECT_EQ(longTokenStream(fromString), expected);
    CVxByteArray copy = bytes;
    CVxBuffer buffer(&copy);
    ASSERT_TRUE(buffer.open(CVxIODevice::ReadOnly));
    CVxXmlStreamReader fromDevice(&buffer);
    EXPECT_EQ(longTokenStream(fromDevice), expected);
}

TEST(CVxXmlStreamReaderInputTest, BadEncodingAnywhereInBytesFailsBeforeTheFirstElement)
{
    std::string document = longMixedDocument();
    document.insert(document.size() - 20, "\xFF");
    CVxXmlStreamReader reader(CVxByteArray(document.data(), int(document.size())));
    EXPECT_EQ(VxXmlTokenStream(reader), "SD ERROR 3 Encountered incorrectly encoded content.");
}

TEST(CVxXmlStreamReaderInputTest, LongInputDeclaredLatin1IsDecodedAsLatin1Throughout)
{
    // Well-formed UTF-8 bytes, read one character per byte once the declaration names Latin-1.
    const std::string body = longMixedDocument().substr(std::strlen("<?xml version='1.0'?>"));
    const std::string document = "<?xml version='1.0' encoding='ISO-8859-1'?>" + body;
    CVxXmlStreamReader reader(CVxByteArray(document.data(), int(document.size())));
    std::size_t textUnits = 0;
    std::size_t textBytes = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::Characters)
            continue;
        textUnits += std::size_t(reader.text().size());
        for (CVxChar c : reader.text().toString())
            EXPECT_LT(c.unicode(), 0x100);
    }
    EXPECT_EQ(reader.tokenType(), CVxXmlStreamReader::EndDocument);
    for (std::size_t at = body.find("'>"); at != std::string::npos; at = body.find("'>", at + 1))
        textBytes += body.find("</e>", at) - at - 2 + 1; // the text and the line feed after </e>
    EXPECT_EQ(textUnits, textBytes);
}

} // namespace
