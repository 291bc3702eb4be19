/*
 * Measures writing and reading a draft's XML with the Tarnelo classes beside libxml2, and saving a
 * timeline through the engine. A document is first parsed into a flat list of start and end
 * tokens, which both writers replay, while the readers parse the document's bytes directly. Before
 * a document is used, draftTextOf checks that both writers reproduce it exactly, so the write rows
 * are known to do equal work. The rows get their document through a function that they call when
 * they run.
 */
#include "BenchDraftText.h"

#include "CTNEngineManager.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"

#include <libxml/xmlreader.h>
#include <libxml/xmlwriter.h>

#include <cstdlib>

namespace {

// Passes on the pointer and length of the caller's bytes. Each caller's document outlives the
// reader made from the result, and has to if those bytes are not copied.
CVxByteArray inPlace(const QByteArray& bytes)
{
    return CVxByteArray::fromRawData(bytes.constData(), bytes.size());
}

// Suits names in ASCII, whose bytes mean the same in Latin-1 and UTF-8.
CVxLatin1String latin1(const std::string& name)
{
    return CVxLatin1String(name.data(), int(name.size()));
}

// The time covers all of draftTextByTarnelo, including the final conversion to a QByteArray, just
// as the libxml2 row includes its copy into a std::string.
void benchDraftTextWriteTarnelo(benchmark::State& state, const std::vector<SDraftToken>& tokens)
{
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const QByteArray written = draftTextByTarnelo(tokens);
        bytes += written.size();
        benchmark::DoNotOptimize(written.data());
    }
    state.SetBytesProcessed(bytes);
}

void benchDraftTextWriteLibxml2(benchmark::State& state, const std::vector<SDraftToken>& tokens)
{
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const std::string written = draftTextByLibxml2(tokens);
        bytes += std::int64_t(written.size());
        benchmark::DoNotOptimize(written.data());
    }
    state.SetBytesProcessed(bytes);
}

void benchDraftTextReadTarnelo(benchmark::State& state, const QByteArray& document)
{
    for (auto _ : state) {
        CVxXmlStreamReader reader(inPlace(document));
        std::int64_t characters = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() != CVxXmlStreamReader::StartElement)
                continue;
            const CVxXmlStreamAttributes attributes = reader.attributes();
            // Asks for the value of every attribute, so that the row pays for delivering them and
            // not just for finding the tags.
            for (int index = 0; index < attributes.size(); ++index)
                characters += attributes.at(index).value().size();
        }
        if (reader.hasError())
            state.SkipWithError("the document did not read");
        benchmark::DoNotOptimize(characters);
    }
    state.SetBytesProcessed(state.iterations() * document.size());
}

void benchDraftTextReadLibxml2(benchmark::State& state, const QByteArray& document)
{
    for (auto _ : state) {
        // Entities stay as they are: no substitution, no network, no DTD.
        xmlTextReaderPtr reader
            = xmlReaderForMemory(document.constData(), document.size(), nullptr, nullptr, XML_PARSE_NONET);
        std::int64_t characters = 0;
        int status = 1;
        // xmlTextReaderRead answers 1 for a node, 0 at the end of the document and a negative
        // value on an error, so after the loop anything but 0 means that the parse failed.
        while ((status = xmlTextReaderRead(reader)) == 1) {
            if (xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT)
                continue;
            // Counts characters rather than bytes: a two-byte "é" adds one.
            while (xmlTextReaderMoveToNextAttribute(reader) == 1)
                characters += xmlUTF8Strlen(xmlTextReaderConstValue(reader));
            // The attribute loop leaves the reader standing on an attribute; this takes it back to
            // the owning element before the next read.
            xmlTextReaderMoveToElement(reader);
        }
        xmlFreeTextReader(reader);
        if (status != 0)
            state.SkipWithError("the document did not read");
        benchmark::DoNotOptimize(characters);
    }
    state.SetBytesProcessed(state.iterations() * document.size());
}

} // namespace

// Keeps only element starts and ends, in document order. Text, comments and the like are dropped,
// so a document that has them cannot be rebuilt from its tokens.
std::vector<SDraftToken> draftTokens(const QByteArray& document)
{
    std::vector<SDraftToken> tokens;
    CVxXmlStreamReader reader(inPlace(document));
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType type = reader.readNext();
        if (type != CVxXmlStreamReader::StartElement && type != CVxXmlStreamReader::EndElement)
            continue;
        SDraftToken token;
        token.start = type == CVxXmlStreamReader::StartElement;
        token.name = reader.name().toString().toStdString();
        const CVxXmlStreamAttributes attributes = reader.attributes();
        for (int index = 0; index < attributes.size(); ++index) {
            const CVxXmlStreamAttribute& attribute = attributes.at(index);
            token.attributes.emplace_back(
                attribute.name().toString().toStdString(), attribute.value().toString().toQString());
            // Each value is held twice, as a QString for the Tarnelo writer and as UTF-8 for
            // libxml2, so neither timed write has to convert its input first.
            token.utf8Attributes.emplace_back(
                token.attributes.back().first, token.attributes.back().second.toStdString());
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// As the save writes the document, up to the bytes it answers.
QByteArray draftTextByTarnelo(const std::vector<SDraftToken>& tokens)
{
    CVxByteArray bytes;
    CVxXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    for (const SDraftToken& token : tokens) {
        // An end token closes the element opened last and its name is not looked at, so the tokens
        // must be properly nested, as those of a well-formed document are.
        if (!token.start) {
            writer.writeEndElement();
            continue;
        }
        writer.writeStartElement(latin1(token.name));
        // Hands over the QString's own UTF-16 units with their count, without building a string
        // for each value.
        for (const auto& [name, value] : token.attributes)
            writer.writeAttribute(latin1(name), reinterpret_cast<const CVxChar*>(value.constData()), value.size());
    }
    writer.writeEndDocument();
    return bytes.toQByteArray();
}

std::string draftTextByLibxml2(const std::vector<SDraftToken>& tokens)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlTextWriterPtr writer = xmlNewTextWriterMemory(buffer, 0);
    xmlTextWriterSetIndent(writer, 1);
    // The indent has to match the auto formatting of the Tarnelo writer, since draftTextOf
    // compares both results with the same document.
    xmlTextWriterSetIndentString(writer, BAD_CAST "    ");
    xmlTextWriterStartDocument(writer, nullptr, "UTF-8", nullptr);
    for (const SDraftToken& token : tokens) {
        if (!token.start) {
            xmlTextWriterEndElement(writer);
            continue;
        }
        xmlTextWriterStartElement(writer, BAD_CAST token.name.c_str());
        for (const auto& [name, value] : token.utf8Attributes)
            xmlTextWriterWriteAttribute(writer, BAD_CAST name.c_str(), BAD_CAST value.c_str());
    }
    xmlTextWriterEndDocument(writer);
    // Freeing the writer flushes what it still holds into the buffer, so this comes before the
    // content is read. The buffer stays ours and is freed once its bytes are copied.
    xmlFreeTextWriter(writer);
    std::string bytes(reinterpret_cast<const char*>(xmlBufferContent(buffer)), std::size_t(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return bytes;
}

SDraftText draftTextOf(const QByteArray& document)
{
    SDraftText text { document, draftTokens(document) };
    // Byte for byte, in every build type: a document with a text node, or indented in another way,
    // ends the program here instead of giving rows that cannot be compared.
    if (draftTextByTarnelo(text.tokens) != document || draftTextByLibxml2(text.tokens) != document.toStdString())
        std::abort();
    return text;
}

// Only the function pointer is kept at registration; draft runs inside each row, before its timed
// loop, so a row that is filtered out never asks for the document. It may be called many times and
// must return a reference that stays valid throughout the row. The result, always true, lets a
// caller register from a static initialiser.
bool registerDraftTextRows(const std::string& prefix, const SDraftText& (*draft)())
{
    benchmark::RegisterBenchmark((prefix + "Text_Write_Tarnelo").c_str(), [draft](benchmark::State& state) {
        benchDraftTextWriteTarnelo(state, draft().tokens);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "Text_Write_Libxml2").c_str(), [draft](benchmark::State& state) {
        benchDraftTextWriteLibxml2(state, draft().tokens);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "Text_Read_Tarnelo").c_str(), [draft](benchmark::State& state) {
        benchDraftTextReadTarnelo(state, draft().document);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "Text_Read_Libxml2").c_str(), [draft](benchmark::State& state) {
        benchDraftTextReadLibxml2(state, draft().document);
    })->Unit(benchmark::kMillisecond);
    return true;
}

// Times the engine's whole path from timeline to bytes, where the write rows start from finished
// tokens.
void benchDraftSave(benchmark::State& state, CTNEngineManager& bridge, CTNTimeline& timeline, const QByteArray& saved)
{
    for (auto _ : state) {
        const QByteArray written = bridge.getTimelineXmlData(&timeline, 0, {}, {});
        // Comparing lengths alone costs next to nothing inside the timed loop, and equal lengths
        // let the byte total below use the saved size.
        if (written.size() != saved.size())
            state.SkipWithError("the document changed");
        benchmark::DoNotOptimize(written.data());
    }
    state.SetBytesProcessed(state.iterations() * saved.size());
}
