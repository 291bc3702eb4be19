// Tokenising large documents, attribute-heavy and text-heavy, beside QXmlStreamReader and
// libxml2's xmlTextReader.
#include "CVxByteArray.h"
#include "CVxXmlStreamReader.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>

#include <string>

namespace {

constexpr std::size_t kDocumentBytes = 50u << 20;

std::string makeDocument(bool attributeHeavy)
{
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
    const std::string attributes
        = "  <clip id=\"12\" in=\"0\" out=\"40000\" track=\"3\" name=\"Holiday &amp; friends\" speed=\"1.5\"/>\n";
    const std::string text = "  <p>The quick brown fox jumps over the lazy dog, again and again, "
                             "while the editor renders every frame on the GPU.</p>\n";
    const std::string& unit = attributeHeavy ? attributes : text;
    while (document.size() + unit.size() + 8 < kDocumentBytes)
        document += unit;
    document += "</root>\n";
    return document;
}

const std::string& documentFor(const benchmark::State& state)
{
    static const std::string attributeHeavy = makeDocument(true);
    static const std::string textHeavy = makeDocument(false);
    return state.range(0) ? textHeavy : attributeHeavy;
}

void BM_XmlTokenise_Vx(benchmark::State& state)
{
    const std::string& document = documentFor(state);
    const CVxByteArray bytes = CVxByteArray::fromRawData(document.data(), int(document.size()));
    for (auto _ : state) {
        CVxXmlStreamReader reader(bytes);
        while (!reader.atEnd())
            reader.readNext();
        if (reader.error() != CVxXmlStreamReader::NoError)
            state.SkipWithError("the document did not parse");
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(document.size()));
}

void BM_XmlTokenise_Qt(benchmark::State& state)
{
    const std::string& document = documentFor(state);
    const QByteArray bytes = QByteArray::fromRawData(document.data(), int(document.size()));
    for (auto _ : state) {
        QXmlStreamReader reader(bytes);
        while (!reader.atEnd())
            reader.readNext();
        if (reader.hasError())
            state.SkipWithError("the document did not parse");
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(document.size()));
}

void BM_XmlTokenise_Libxml2(benchmark::State& state)
{
    const std::string& document = documentFor(state);
    for (auto _ : state) {
        xmlTextReaderPtr reader = xmlReaderForMemory(document.data(), int(document.size()), nullptr, nullptr, 0);
        int status = 1;
        while (status == 1)
            status = xmlTextReaderRead(reader);
        xmlFreeTextReader(reader);
        if (status != 0)
            state.SkipWithError("the document did not parse");
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(document.size()));
}

} // namespace

// Argument 0: attribute-heavy document, 1: text-heavy document.
BENCHMARK(BM_XmlTokenise_Vx)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlTokenise_Qt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlTokenise_Libxml2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
