// Writing a document of 10^6 elements, each with two attributes and a line of text, into a byte
// array, beside QXmlStreamWriter; both writers run the same template through a small adapter.
#include "CVxXmlStreamWriter.h"
#include "VxBenchPair.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include <array>

namespace {

constexpr int kElements = 1000000;
constexpr int kVariants = 16;

struct SVx {
    using String = CVxString;
    using Bytes = CVxByteArray;
    using Writer = CVxXmlStreamWriter;

    static String number(int i) { return CVxString::number(i); }
};

struct SQt {
    using String = QString;
    using Bytes = QByteArray;
    using Writer = QXmlStreamWriter;

    static String number(int i) { return QString::number(i); }
};

template <typename Api> void BM_XmlWriteElements(benchmark::State& state)
{
    using String = typename Api::String;
    // The texts are made beforehand, so that the writers alone are measured.
    std::array<String, kVariants> ids;
    std::array<String, kVariants> texts;
    for (int i = 0; i < kVariants; ++i) {
        ids[std::size_t(i)] = Api::number(1000 + i);
        texts[std::size_t(i)] = String("Holiday & friends, take ") + Api::number(i) + String(" <final>");
    }
    const String root("clips");
    const String element("clip");
    const String idName("id");
    const String trackName("track");
    const String track("video 2");
    std::int64_t bytesWritten = 0;
    for (auto _ : state) {
        typename Api::Bytes bytes;
        typename Api::Writer writer(&bytes);
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        writer.writeStartElement(root);
        for (int i = 0; i < kElements; ++i) {
            writer.writeStartElement(element);
            writer.writeAttribute(idName, ids[std::size_t(i % kVariants)]);
            writer.writeAttribute(trackName, track);
            writer.writeCharacters(texts[std::size_t(i % kVariants)]);
            writer.writeEndElement();
        }
        writer.writeEndDocument();
        bytesWritten += bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(bytesWritten);
}

} // namespace

VX_BENCH_PAIR(BM_XmlWriteElements, SVx, SQt);
