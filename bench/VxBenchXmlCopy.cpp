#include "VxBenchXmlCopy.h"

#include "VxBenchFigures.h"

#include <QByteArray>

bool benchCopyXmlElements(QXmlStreamReader& reader, QVector<QString>& copies, double* numbers)
{
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        copies.push_back(reader.name().toString());
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            copies.push_back(attribute.name().toString());
            copies.push_back(attribute.value().toString());
            bool number = false;
            const double value = numbers ? attribute.value().toDouble(&number) : 0.0;
            if (number)
                *numbers += value;
        }
    }
    return !reader.hasError();
}

void benchRunQtXmlCopyRow(benchmark::State& state, const std::string& document, const std::string& figure)
{
    const QByteArray bytes = QByteArray::fromRawData(document.data(), int(document.size()));
    const CBenchClock clock;
    for (auto _ : state) {
        QXmlStreamReader reader(bytes);
        QVector<QString> copies;
        double numbers = 0;
        if (!benchCopyXmlElements(reader, copies, &numbers))
            state.SkipWithError("the document did not parse");
        benchmark::DoNotOptimize(numbers);
        benchmark::DoNotOptimize(copies.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(document.size()));
    benchRecordFigure(figure, clock.cpuSeconds() / double(state.iterations()));
}

void benchRunQtXmlTokensRow(benchmark::State& state, const std::string& document, const std::string& figure)
{
    const QByteArray bytes = QByteArray::fromRawData(document.data(), int(document.size()));
    const CBenchClock clock;
    for (auto _ : state) {
        QXmlStreamReader reader(bytes);
        int elements = 0;
        while (!reader.atEnd())
            elements += reader.readNext() == QXmlStreamReader::StartElement;
        if (reader.hasError())
            state.SkipWithError("the document did not parse");
        benchmark::DoNotOptimize(elements);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(document.size()));
    benchRecordFigure(figure, clock.cpuSeconds() / double(state.iterations()));
}
