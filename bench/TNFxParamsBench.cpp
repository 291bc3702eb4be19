// The "fxParams" elements of 250 effects with 80 keyframes each (four float parameters of 20
// keyframes with their control points, and two plain values), written and read by the document's
// element functions beside libxml2's xmlTextWriter and xmlTextReader doing the same: the same
// elements and values from the same SDK instances, and the same wrapper calls on reading.
#include "CTNFilter.h"
#include "CTestEffectDescriptor.h"
#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNFxParamsElement.h"

#include <QByteArray>

#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// With the two constants below this gives 250 * 4 * 20 = 20,000 keyframes per document.
constexpr int kEffects = 250;
constexpr int kFloatParams = 4;
constexpr int kKeyframesPerParam = 20;

// Describes an effect with four float parameters, one integer and one boolean, so that the rows
// cover both keyframed and plain values without a real effect.
class CBenchFxDesc final : public CVxAppFxDesc {
public:
    // Called from this constructor's body, where virtual calls already reach the overrides below;
    // from a base constructor they would not.
    CBenchFxDesc() { initFromBuiltinDescriptor(CTestEffectDescriptor::create("bench fx", {}).get()); }
    CVxByteArray getName() const override { return "Bench Fx"; }
    bool isVideoFx() const override { return true; }

protected:
    void declareParams() override
    {
        for (int i = 0; i < kFloatParams; ++i) {
            SVxEffectParamDef def;
            def.id = 100 + i;
            def.type = VxParamTypeFloat;
            // Wide enough for every value the fixture sets, which run from -3 to 0.952.
            def.floatMinimum = -1e6;
            def.floatMaximum = 1e6;
            declareParamFromDef(CVxByteArray(("Amount " + std::to_string(i)).c_str()), def);
        }
        SVxEffectParamDef count;
        count.id = 200;
        count.type = VxParamTypeInt;
        // The fixture's counts run from 7 to 256, within this limit.
        count.intMaximum = 1000;
        declareParamFromDef("Count", count);
        SVxEffectParamDef flag;
        flag.id = 300;
        flag.type = VxParamTypeBoolean;
        declareParamFromDef("Flag", flag);
    }
};

// Pairs 250 filled instances, which the writers read, with 250 filters that the readers fill.
// Reading never touches the sources, so every written document holds the same values.
struct SEffects {
    SEffects()
    {
        for (int e = 0; e < kEffects; ++e) {
            sources.push_back(desc.createInstance());
            targets.push_back(std::make_unique<CTNFilter>(QStringLiteral("bench")));
            targets.back()->setInstance(desc.createInstance().get());
            // A short-lived filter used only to set values through the wrapper; the instance
            // itself stays held in sources.
            CTNFilter source(QStringLiteral("bench"));
            source.setInstance(sources.back().get());
            source.setIntVal("Count", 7 + e);
            source.setBoolVal("Flag", true);
            for (int p = 0; p < kFloatParams; ++p) {
                const QByteArray name = "Amount " + QByteArray::number(p);
                for (int k = 0; k < kKeyframesPerParam; ++k) {
                    // Adding the effect's index makes key times differ between effects. For e = 2,
                    // p = 1, k = 3 the time is 120,002 and the value 0.001 * 113 - 1 = -0.887.
                    const std::int64_t time = std::int64_t(k) * 40000 + e;
                    source.setFloatValAtTime(name.constData(), 0.001 * (k * 37 + e) - p, time);
                }
            }
        }
    }
    // Every instance is detached while the vectors still hold it. Members then go in reverse
    // order, targets, sources and desc, so the descriptor outlives the vectors.
    ~SEffects()
    {
        for (auto& target : targets)
            target->getInstance()->detachEffect(nullptr);
        for (auto& source : sources)
            source->detachEffect(nullptr);
    }
    CBenchFxDesc desc;
    std::vector<CVxRefPtr<CVxAppFxInstance>> sources;
    std::vector<std::unique_ptr<CTNFilter>> targets;
};

SEffects& effects()
{
    static SEffects fixture;
    return fixture;
}

// As the document is saved, up to its bytes.
QByteArray writtenByUs()
{
    // The writer fills this array through a pointer, so it is declared before the writer and read
    // only after the document is ended.
    CVxByteArray bytes;
    CVxXmlStreamWriter writer(&bytes);
    writer.writeStartDocument();
    writer.writeStartElement(CVxLatin1String("videoFxs"));
    for (const auto& instance : effects().sources)
        writeFxParams(writer, instance.get(), false, false);
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes.toQByteArray();
}

// The peer's writer: the same walk over the instance, numbers by printf's "%g" and "%.2f".
void writeWithLibxml2(xmlTextWriterPtr writer, CVxAppFxInstance& instance)
{
    std::vector<SVxAppFxParamInfo> params;
    instance.descriptor()->getAllParamsDef(&params);
    // Sorting by name fixes the element order, whatever order the descriptor lists: Amount 0 to
    // Amount 3, then Count, then Flag.
    std::sort(params.begin(), params.end(),
        [](const SVxAppFxParamInfo& a, const SVxAppFxParamInfo& b) { return std::strcmp(a.name, b.name) < 0; });
    xmlTextWriterStartElement(writer, BAD_CAST "fxParams");
    char number[64];
    std::string list;
    for (const SVxAppFxParamInfo& param : params) {
        const CVxByteArray name(param.name);
        const SVxEffectParamDef& def = param.definition;
        // A keyframed parameter becomes one paramKeyframe element, and the continue at its end
        // keeps it from also being written as a plain value.
        if (instance.hasKeyframes(name)) {
            VxFxKeyframeMap keyframes;
            instance.getParamKeyframes(name, &keyframes);
            list.clear();
            for (const auto& [time, value] : keyframes) {
                // Zeros are what gets written if the call leaves the points untouched.
                double backward[2] = { 0, 0 };
                double forward[2] = { 0, 0 };
                instance.getKeyFrameControlPoint(name, time, backward, forward);
                // With zero control points, time 120,002 and value -0.887 give
                // "(120002,-0.887,0.00,0,0.00,0)--". Every piece ends in "--", the last one too,
                // so the reader must accept a list that ends with the separator.
                std::snprintf(number, sizeof number, "(%lld,%g,%.2f,%g,%.2f,%g)--", static_cast<long long>(time),
                    value.value.floatValue, backward[0], backward[1], forward[0], forward[1]);
                list += number;
            }
            xmlTextWriterStartElement(writer, BAD_CAST "paramKeyframe");
            xmlTextWriterWriteAttribute(writer, BAD_CAST "type", BAD_CAST "float");
            xmlTextWriterWriteAttribute(writer, BAD_CAST "key", BAD_CAST param.name);
            xmlTextWriterWriteAttribute(writer, BAD_CAST "list", BAD_CAST list.c_str());
            xmlTextWriterEndElement(writer);
            continue;
        }
        // Stays null when the value equals its default or has another type, and then no element is
        // written. Count and Flag depend on this test, while the keyframed floats have already
        // left the loop.
        const char* type = nullptr;
        if (def.type == VxParamTypeInt && instance.getIntParam(param.name) != def.intDefault) {
            type = "int";
            std::snprintf(number, sizeof number, "%d", instance.getIntParam(param.name));
        } else if (def.type == VxParamTypeBoolean && instance.getBoolParam(param.name) != (def.booleanDefault != 0)) {
            type = "bool";
            std::snprintf(number, sizeof number, "%s", instance.getBoolParam(param.name) ? "true" : "false");
        } else if (def.type == VxParamTypeFloat && instance.getFloatParam(param.name) != def.floatDefault) {
            type = "float";
            std::snprintf(number, sizeof number, "%g", instance.getFloatParam(param.name));
        }
        if (!type)
            continue;
        xmlTextWriterStartElement(writer, BAD_CAST "fxParam");
        xmlTextWriterWriteAttribute(writer, BAD_CAST "type", BAD_CAST type);
        xmlTextWriterWriteAttribute(writer, BAD_CAST "key", BAD_CAST param.name);
        xmlTextWriterWriteAttribute(writer, BAD_CAST "value", BAD_CAST number);
        xmlTextWriterEndElement(writer);
    }
    xmlTextWriterEndElement(writer);
}

std::string writtenByLibxml2()
{
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlTextWriterPtr writer = xmlNewTextWriterMemory(buffer, 0);
    xmlTextWriterStartDocument(writer, nullptr, "UTF-8", nullptr);
    xmlTextWriterStartElement(writer, BAD_CAST "videoFxs");
    for (const auto& instance : effects().sources)
        writeWithLibxml2(writer, *instance);
    xmlTextWriterEndElement(writer);
    xmlTextWriterEndDocument(writer);
    // The writer is freed first, which closes its output into the buffer. The buffer is a separate
    // object: its bytes are copied into the string before it is freed in turn.
    xmlFreeTextWriter(writer);
    std::string bytes(reinterpret_cast<const char*>(xmlBufferContent(buffer)), std::size_t(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return bytes;
}

void BM_FxParamsWrite_Tarnelo(benchmark::State& state)
{
    // Builds the fixture before the loop, so the first timed pass does not pay for it.
    effects();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const QByteArray written = writtenByUs();
        bytes += written.size();
        // Marks the result as used, so the compiler cannot drop the writing as dead work.
        benchmark::DoNotOptimize(written.data());
    }
    state.SetBytesProcessed(bytes);
}

// The timed part includes creating and freeing the buffer and writer and copying the bytes out,
// since each pass makes a whole document.
void BM_FxParamsWrite_Libxml2(benchmark::State& state)
{
    effects();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const std::string written = writtenByLibxml2();
        bytes += std::int64_t(written.size());
        benchmark::DoNotOptimize(written.data());
    }
    state.SetBytesProcessed(bytes);
}

void BM_FxParamsRead_Tarnelo(benchmark::State& state)
{
    // Written once before timing. It must outlive the readers, which are given a pointer to its
    // bytes.
    const QByteArray document = writtenByUs();
    for (auto _ : state) {
        CVxXmlStreamReader reader(CVxByteArray::fromRawData(document.constData(), document.size()));
        // Enters the videoFxs root, so that the loop below meets one fxParams element per effect.
        reader.readNextStartElement();
        std::size_t effect = 0;
        while (reader.readNextStartElement())
            readFxParams(reader, effects().targets[effect++ % kEffects].get());
        if (reader.hasError() || effect != kEffects)
            state.SkipWithError("the document did not read");
    }
    state.SetBytesProcessed(state.iterations() * document.size());
}

// Gives an empty string when the attribute is missing. The text belongs to the reader, so a caller
// must use or copy it before the reader moves to the next node.
const char* attribute(xmlTextReaderPtr reader, const char* name)
{
    if (xmlTextReaderMoveToAttribute(reader, BAD_CAST name) != 1)
        return "";
    const char* text = reinterpret_cast<const char*>(xmlTextReaderConstValue(reader));
    // Puts the cursor back on the element, so the next lookup and the next read start from there.
    xmlTextReaderMoveToElement(reader);
    return text;
}

// The peer's reading of one list: pieces split on "--", parts on ",", numbers by strtoll and strtod.
void readListWithLibc(CTNFilter& filter, const char* key, const char* list)
{
    const char* piece = list;
    while (*piece) {
        // Negative numbers do not split a piece: in the written form a minus sign follows a comma
        // or an exponent's "e" and stands alone.
        const char* end = std::strstr(piece, "--");
        const char* stop = end ? end : piece + std::strlen(piece);
        // An empty piece, or one that does not open with a bracket, is passed over.
        if (stop > piece && *piece == '(') {
            char* next = nullptr;
            const long long time = std::strtoll(piece + 1, &next, 10);
            double values[5];
            int count = 0;
            // Each number must start at a comma inside this piece, so a short piece cannot borrow
            // values from the next one. In "(120002,-0.887,0.00,0,0.00,0)" the time stops at the
            // first comma and five values follow.
            while (count < 5 && next < stop && *next == ',') {
                values[count++] = std::strtod(next + 1, &next);
            }
            if (count == 5) {
                // The value goes in first, so that the key exists at that time before its control
                // points are set. A piece with fewer than five values changes nothing.
                filter.setFloatValAtTime(key, values[0], time);
                filter.setKeyFrameControlPoint(key, time, QPointF(values[1], values[2]), QPointF(values[3], values[4]));
            }
        }
        // Steps over the two separator characters, or lands on the terminating zero when no
        // separator is left, which ends the loop.
        piece = end ? end + 2 : stop;
    }
}

void BM_FxParamsRead_Libxml2(benchmark::State& state)
{
    const std::string document = writtenByLibxml2();
    for (auto _ : state) {
        // Entities stay as they are: no substitution, no network, no DTD.
        xmlTextReaderPtr reader
            = xmlReaderForMemory(document.data(), int(document.size()), nullptr, nullptr, XML_PARSE_NONET);
        std::size_t effect = 0;
        CTNFilter* filter = nullptr;
        // The read call gives 1 for a node, 0 at the end of the document and a negative value on a
        // parse error, so anything but 0 after the loop is a failure.
        int status = 1;
        while ((status = xmlTextReaderRead(reader)) == 1) {
            if (xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT)
                continue;
            const char* name = reinterpret_cast<const char*>(xmlTextReaderConstLocalName(reader));
            if (std::strcmp(name, "fxParams") == 0) {
                // The chosen filter stays current for the elements that follow, until the next
                // fxParams replaces it.
                filter = effects().targets[effect++ % kEffects].get();
                continue;
            }
            // Skips the videoFxs root, which comes before any filter has been chosen.
            if (!filter)
                continue;
            // Type and key are copied because further attribute lookups follow. The list and the
            // value are used straight from the reader, before it moves on.
            const std::string type = attribute(reader, "type");
            const std::string key = attribute(reader, "key");
            if (std::strcmp(name, "paramKeyframe") == 0 && type == "float") {
                readListWithLibc(*filter, key.c_str(), attribute(reader, "list"));
            } else if (std::strcmp(name, "fxParam") == 0) {
                const char* value = attribute(reader, "value");
                if (type == "int")
                    filter->setIntVal(key.c_str(), int(std::strtol(value, nullptr, 10)));
                else if (type == "bool")
                    filter->setBoolVal(key.c_str(), std::strcmp(value, "false") != 0);
                else if (type == "float")
                    filter->setFloatVal(key.c_str(), std::strtod(value, nullptr));
            }
        }
        xmlFreeTextReader(reader);
        if (status != 0 || effect != kEffects)
            state.SkipWithError("the document did not read");
    }
    // The rate uses this peer's own document, whose size may differ from the one the other read
    // row parses.
    state.SetBytesProcessed(state.iterations() * std::int64_t(document.size()));
}

} // namespace

BENCHMARK(BM_FxParamsWrite_Tarnelo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FxParamsWrite_Libxml2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FxParamsRead_Tarnelo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FxParamsRead_Libxml2)->Unit(benchmark::kMillisecond);
