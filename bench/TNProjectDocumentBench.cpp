// A draft of 1,500 clips on four video and four audio tracks, every clip with an effect of
// keyframes and every cut with a transition. The document text alone: the saved document's
// elements and texts handed to CVxXmlStreamWriter as the save hands them (ASCII names, Qt texts
// as values) beside libxml2's xmlTextWriter, both giving the saved bytes, and walked with every
// attribute by CVxXmlStreamReader over the bytes in place, as the open reads them, beside
// xmlTextReader without entity substitution. The whole save (from the model) and open (into a
// timeline, building the SDK model) are reported beside them.
#include "CBenchFolder.h"
#include "CTNAudioClipFilter.h"
#include "CTNAudioTrack.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "VxBenchApplication.h"
#include "VxTestMedia.h"

#include <QByteArray>

#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlwriter.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kTracksOfEachKind = 4;
constexpr int kClips = 1500;
constexpr std::int64_t kClipLength = 400000;

// One token of the document as each writer takes it: ASCII names with Qt texts as values, as the
// save hands them to CVxXmlStreamWriter, and UTF-8 strings for libxml2.
struct SToken {
    bool start = false;
    std::string name;
    std::vector<std::pair<std::string, QString>> attributes;
    std::vector<std::pair<std::string, std::string>> utf8Attributes;
};

CVxByteArray inPlace(const QByteArray& bytes)
{
    return CVxByteArray::fromRawData(bytes.constData(), bytes.size());
}

CVxLatin1String latin1(const std::string& name)
{
    return CVxLatin1String(name.data(), int(name.size()));
}

// As the save writes the document, up to the bytes it answers.
QByteArray writtenByTarnelo(const std::vector<SToken>& tokens)
{
    CVxByteArray bytes;
    CVxXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    for (const SToken& token : tokens) {
        if (!token.start) {
            writer.writeEndElement();
            continue;
        }
        writer.writeStartElement(latin1(token.name));
        for (const auto& [name, value] : token.attributes)
            writer.writeAttribute(latin1(name), reinterpret_cast<const CVxChar*>(value.constData()), value.size());
    }
    writer.writeEndDocument();
    return bytes.toQByteArray();
}

std::string writtenByLibxml2(const std::vector<SToken>& tokens)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlTextWriterPtr writer = xmlNewTextWriterMemory(buffer, 0);
    xmlTextWriterSetIndent(writer, 1);
    xmlTextWriterSetIndentString(writer, BAD_CAST "    ");
    xmlTextWriterStartDocument(writer, nullptr, "UTF-8", nullptr);
    for (const SToken& token : tokens) {
        if (!token.start) {
            xmlTextWriterEndElement(writer);
            continue;
        }
        xmlTextWriterStartElement(writer, BAD_CAST token.name.c_str());
        for (const auto& [name, value] : token.utf8Attributes)
            xmlTextWriterWriteAttribute(writer, BAD_CAST name.c_str(), BAD_CAST value.c_str());
    }
    xmlTextWriterEndDocument(writer);
    xmlFreeTextWriter(writer);
    std::string bytes(reinterpret_cast<const char*>(xmlBufferContent(buffer)), std::size_t(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return bytes;
}

struct SDraft {
    SDraft()
        : folder("tarnelo-draft-bench")
    {
        qputenv("HOME", QByteArray::fromStdString(folder.path()));
        benchApplication();
        const std::string video = folder.path() + "/clip.mp4";
        const std::string tone = folder.path() + "/tone.m4a";
        STestVideoSpec recipe;
        recipe.width = 320;
        recipe.height = 180;
        recipe.frameCount = 10;
        if (!VxWriteTestVideo(video, recipe) || !VxWriteTestAudio(tone, 48000, 2, 1000))
            std::abort();
        bridge = CTNEngineManager::instance();
        timeline = bridge->createMainTimeline(true);
        target = bridge->createTimeline(
            timeline->getVideoResolution(), timeline->getFrameRate(), timeline->getAudioResolution(), 4);
        if (!timeline || !target)
            std::abort();
        for (int track = 0; track < kTracksOfEachKind; ++track) {
            fillVideoTrack(*timeline->appendVideoTrack(), QString::fromStdString(video), track);
            fillAudioTrack(*timeline->appendAudioTrack(), QString::fromStdString(tone), track);
        }
        document = bridge->getTimelineXmlData(timeline.data(), 0, {}, {});
        tokenize();
        // Both writers give the saved document, byte for byte, so that they do the same work.
        if (writtenByTarnelo(tokens) != document || writtenByLibxml2(tokens) != document.toStdString())
            std::abort();
    }
    static int clipsOf(int track) { return kClips / (2 * kTracksOfEachKind) + (track < 2 ? 1 : 0); }
    static void fillVideoTrack(CTNVideoTrack& track, const QString& path, int index)
    {
        track.setUiIndex(index + 1);
        for (int clip = 0; clip < clipsOf(index); ++clip) {
            auto* added = qobject_cast<CTNVideoClip*>(track.appendClip(path, 0, kClipLength));
            CTNVideoClipFilter* blur = added ? added->appendBuiltinFx(QStringLiteral("Fast Blur")) : nullptr;
            if (!blur)
                std::abort();
            for (int key = 0; key < 4; ++key)
                blur->setFloatValAtTime("Radius", 2.0 + key + clip % 7, key * 100000);
            if (clip > 0)
                track.setBuiltinTransition(clip - 1, QStringLiteral("Fade"));
        }
    }
    static void fillAudioTrack(CTNAudioTrack& track, const QString& path, int index)
    {
        track.setUiIndex(kTracksOfEachKind + index + 1);
        for (int clip = 0; clip < clipsOf(index); ++clip) {
            CTNClip* added = track.appendClip(path, 0, kClipLength);
            const QSharedPointer<CTNAudioClipFilter> volume = added ? added->getAudioVolumeFx() : nullptr;
            if (!volume)
                std::abort();
            for (int key = 0; key < 4; ++key)
                volume->setFloatValAtTime("Left Gain", 0.25 * key + 0.01 * (clip % 9), key * 100000);
            if (clip > 0)
                track.setBuiltinAudioTransition(clip - 1, QStringLiteral("Audio Fading"));
        }
    }
    void tokenize()
    {
        CVxXmlStreamReader reader(inPlace(document));
        while (!reader.atEnd()) {
            const CVxXmlStreamReader::TokenType type = reader.readNext();
            if (type != CVxXmlStreamReader::StartElement && type != CVxXmlStreamReader::EndElement)
                continue;
            SToken token;
            token.start = type == CVxXmlStreamReader::StartElement;
            token.name = reader.name().toString().toStdString();
            const CVxXmlStreamAttributes attributes = reader.attributes();
            for (int index = 0; index < attributes.size(); ++index) {
                const CVxXmlStreamAttribute& attribute = attributes.at(index);
                token.attributes.emplace_back(
                    attribute.name().toString().toStdString(), attribute.value().toString().toQString());
                token.utf8Attributes.emplace_back(
                    token.attributes.back().first, token.attributes.back().second.toStdString());
            }
            tokens.push_back(std::move(token));
        }
    }

    CBenchFolder folder;
    CTNEngineManager* bridge = nullptr;
    QSharedPointer<CTNTimeline> timeline;
    QSharedPointer<CTNTimeline> target;
    QByteArray document;
    std::vector<SToken> tokens;
};

SDraft& draft()
{
    static SDraft fixture;
    return fixture;
}

void BM_DraftText_Write_Tarnelo(benchmark::State& state)
{
    const std::vector<SToken>& tokens = draft().tokens;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const QByteArray written = writtenByTarnelo(tokens);
        bytes += written.size();
        benchmark::DoNotOptimize(written.data());
    }
    state.SetBytesProcessed(bytes);
}

void BM_DraftText_Write_Libxml2(benchmark::State& state)
{
    const std::vector<SToken>& tokens = draft().tokens;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const std::string written = writtenByLibxml2(tokens);
        bytes += std::int64_t(written.size());
        benchmark::DoNotOptimize(written.data());
    }
    state.SetBytesProcessed(bytes);
}

void BM_DraftText_Read_Tarnelo(benchmark::State& state)
{
    const QByteArray& document = draft().document;
    for (auto _ : state) {
        CVxXmlStreamReader reader(inPlace(document));
        std::int64_t characters = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() != CVxXmlStreamReader::StartElement)
                continue;
            const CVxXmlStreamAttributes attributes = reader.attributes();
            for (int index = 0; index < attributes.size(); ++index)
                characters += attributes.at(index).value().size();
        }
        if (reader.hasError())
            state.SkipWithError("the document did not read");
        benchmark::DoNotOptimize(characters);
    }
    state.SetBytesProcessed(state.iterations() * document.size());
}

void BM_DraftText_Read_Libxml2(benchmark::State& state)
{
    const QByteArray& document = draft().document;
    for (auto _ : state) {
        // Entities stay as they are: no substitution, no network, no DTD.
        xmlTextReaderPtr reader
            = xmlReaderForMemory(document.constData(), document.size(), nullptr, nullptr, XML_PARSE_NONET);
        std::int64_t characters = 0;
        int status = 1;
        while ((status = xmlTextReaderRead(reader)) == 1) {
            if (xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT)
                continue;
            while (xmlTextReaderMoveToNextAttribute(reader) == 1)
                characters += xmlUTF8Strlen(xmlTextReaderConstValue(reader));
            xmlTextReaderMoveToElement(reader);
        }
        xmlFreeTextReader(reader);
        if (status != 0)
            state.SkipWithError("the document did not read");
        benchmark::DoNotOptimize(characters);
    }
    state.SetBytesProcessed(state.iterations() * document.size());
}

void BM_DraftSave_Tarnelo(benchmark::State& state)
{
    SDraft& fixture = draft();
    for (auto _ : state) {
        const QByteArray written = fixture.bridge->getTimelineXmlData(fixture.timeline.data(), 0, {}, {});
        if (written.size() != fixture.document.size())
            state.SkipWithError("the document changed");
        benchmark::DoNotOptimize(written.data());
    }
    state.SetBytesProcessed(state.iterations() * fixture.document.size());
}

void BM_DraftOpen_Tarnelo(benchmark::State& state)
{
    SDraft& fixture = draft();
    for (auto _ : state) {
        if (fixture.bridge->readProject(fixture.document, fixture.target, nullptr, nullptr) != fixture.target)
            state.SkipWithError("the document did not open");
    }
    state.SetBytesProcessed(state.iterations() * fixture.document.size());
}

} // namespace

BENCHMARK(BM_DraftText_Write_Tarnelo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DraftText_Write_Libxml2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DraftText_Read_Tarnelo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DraftText_Read_Libxml2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DraftSave_Tarnelo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DraftOpen_Tarnelo)->Unit(benchmark::kMillisecond)->Iterations(3);
