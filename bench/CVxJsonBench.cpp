// The JSON documents against QJsonDocument and RapidJSON, the same templates run over each through a
// small adapter, so that each row (BM_Json_<Operation>/Vx, /Qt and /RapidJson) reads as a ratio
// from one run. Every side parses the text where it lies, without a copy first, and RapidJSON with
// the guarantees ours gives: encodings validated and numbers read to full precision. Written numbers differ by design:
// ours carry 17 significant digits, so that every double reads back exactly, where the peers write the shortest text
// that does; the write rows name the form in their label and count the bytes each side wrote.
#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kMembers = 10000;

constexpr std::size_t kLargeTextBytes = 100000000;

// 100 MB: an array of records with numbers, strings, a nested array and a bool. Our packed form
// takes more room than the text, up to half as much again for short members, and refuses
// documents from 128 MiB on; so the records carry a path and a title, as a project's clip lists
// do. Records of short members only would reach that limit from about 87 MiB of text.
const std::string& largeText()
{
    static const std::string text = [] {
        std::string json = "[";
        json.reserve(kLargeTextBytes + 256);
        for (int i = 0; json.size() < kLargeTextBytes; ++i) {
            const std::string n = std::to_string(i);
            json += i ? "," : "";
            json += "{\"id\":" + n + ",\"name\":\"item number " + n + "\",\"path\":\"/home/user/Videos/holiday/clip-"
                + n + ".mp4\",\"title\":\"Holiday clip " + n
                + ", recorded on the beach at sunset by the old lighthouse\",\"score\":" + std::to_string(i * 0.37)
                + ",\"tags\":[\"red\",\"caf\xC3\xA9\",\"\\u20ac\"],\"ok\":true,\"parent\":null}";
        }
        return json + "]";
    }();
    return text;
}

// About 4 KB, as a draft or a configuration file is: settings, then tracks of clips.
const std::string& smallText()
{
    static const std::string text = [] {
        std::string json = "{\"version\":3,\"name\":\"Holiday\",\"width\":1920,\"height\":1080,\"fps\":29.97,"
                           "\"autosave\":true,\"language\":\"de-DE\",\"tracks\":[";
        for (int track = 0; track < 4; ++track) {
            json += track ? "," : "";
            json += "{\"kind\":\"video\",\"muted\":false,\"clips\":[";
            for (int clip = 0; clip < 6; ++clip) {
                const int number = track * 6 + clip;
                const std::string n = std::to_string(number);
                json += clip ? "," : "";
                json += "{\"path\":\"/home/user/Videos/holiday/clip-" + n
                    + ".mp4\",\"in\":" + std::to_string(number * 1000)
                    + ",\"out\":40000,\"speed\":1.5,\"volume\":0.8,\"title\":\"Caf\xC3\xA9 at sunset " + n + "\"}";
            }
            json += "]}";
        }
        return json + "]}";
    }();
    return text;
}

std::vector<int> shuffledIndexes()
{
    std::vector<int> indexes(kMembers);
    for (int i = 0; i < kMembers; ++i)
        indexes[std::size_t(i)] = i;
    std::shuffle(indexes.begin(), indexes.end(), std::mt19937(7));
    return indexes;
}

struct SVx {
    using Document = CVxJsonDocument;
    using Object = CVxJsonObject;
    using Key = CVxString;
    static constexpr const char* kWrittenDoubles = "17 significant digits";

    static Object newObject() { return Object(); }
    static Document parse(const std::string& text)
    {
        return CVxJsonDocument::fromJson(CVxByteArray::fromRawData(text.data(), int(text.size())));
    }
    static bool parsed(const Document& document) { return !document.isNull(); }
    static int write(const Document& document) { return document.toJson().size(); }
    static Key key(int i) { return CVxString("member-") + CVxString::number(i); }
    static void insert(Object& object, const Key& key, int value) { object.insert(key, value); }
    static double lookup(const Object& object, const Key& key) { return object.value(key).toDouble(); }
};

struct SQt {
    using Document = QJsonDocument;
    using Object = QJsonObject;
    using Key = QString;
    static constexpr const char* kWrittenDoubles = "shortest";

    static Object newObject() { return Object(); }
    static Document parse(const std::string& text)
    {
        return QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), int(text.size())));
    }
    static bool parsed(const Document& document) { return !document.isNull(); }
    static int write(const Document& document) { return document.toJson(QJsonDocument::Indented).size(); }
    static Key key(int i) { return QStringLiteral("member-") + QString::number(i); }
    static void insert(Object& object, const Key& key, int value) { object.insert(key, value); }
    static double lookup(const Object& object, const Key& key) { return object.value(key).toDouble(); }
};

// A document owns the allocator of its values, so one serves as the object too. Members are added
// without the search for an existing key that Qt's and our insert make, as RapidJSON is meant to be
// used; a lookup is a linear search, the only one RapidJSON has.
struct SRapidJson {
    using Document = rapidjson::Document;
    using Object = rapidjson::Document;
    using Key = std::string;
    static constexpr const char* kWrittenDoubles = "shortest";

    static Object newObject()
    {
        Object object;
        object.SetObject();
        return object;
    }
    static Document parse(const std::string& text)
    {
        Document document;
        document.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag>(
            text.data(), text.size());
        return document;
    }
    static bool parsed(const Document& document) { return !document.HasParseError(); }
    static int write(const Document& document)
    {
        rapidjson::StringBuffer buffer;
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        writer.SetIndent(' ', 4);
        document.Accept(writer);
        return int(buffer.GetSize());
    }
    static Key key(int i) { return "member-" + std::to_string(i); }
    static void insert(Object& object, const Key& key, int value)
    {
        rapidjson::Value name(key.data(), rapidjson::SizeType(key.size()), object.GetAllocator());
        object.AddMember(name, rapidjson::Value(value), object.GetAllocator());
    }
    static double lookup(const Object& object, const Key& key)
    {
        const auto member = object.FindMember(rapidjson::StringRef(key.data(), key.size()));
        return member == object.MemberEnd() ? 0.0 : member->value.GetDouble();
    }
};

template <typename Json> std::vector<typename Json::Key> shuffledKeys()
{
    std::vector<typename Json::Key> keys;
    for (int i : shuffledIndexes())
        keys.push_back(Json::key(i));
    return keys;
}

template <typename Json> typename Json::Object builtObject(const std::vector<typename Json::Key>& keys)
{
    typename Json::Object object = Json::newObject();
    for (std::size_t i = 0; i < keys.size(); ++i)
        Json::insert(object, keys[i], int(i));
    return object;
}

template <typename Json> void parseRepeatedly(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        const typename Json::Document document = Json::parse(text);
        // A refused document would be read as a fast parse.
        if (!Json::parsed(document)) {
            state.SkipWithError("the text was not parsed");
            break;
        }
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

template <typename Json> void BM_Json_Parse(benchmark::State& state)
{
    parseRepeatedly<Json>(state, largeText());
}

// The label names the form of the written numbers, the counter the bytes written.
template <typename Json> void describeWriting(benchmark::State& state, int written)
{
    state.SetLabel(std::string("doubles: ") + Json::kWrittenDoubles);
    state.counters["written_bytes"] = written;
}

template <typename Json> void BM_Json_Write(benchmark::State& state)
{
    const typename Json::Document document = Json::parse(largeText());
    if (!Json::parsed(document))
        state.SkipWithError("the text was not parsed");
    int written = 0;
    for (auto _ : state) {
        written = Json::write(document);
        benchmark::DoNotOptimize(written);
    }
    describeWriting<Json>(state, written);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(largeText().size()));
}

// A small document read, as a configuration file is, and read and written back, as a draft is
// opened and saved.
template <typename Json> void BM_Json_SmallParse(benchmark::State& state)
{
    parseRepeatedly<Json>(state, smallText());
}

template <typename Json> void BM_Json_SmallRoundTrip(benchmark::State& state)
{
    const std::string& text = smallText();
    int written = 0;
    for (auto _ : state) {
        const typename Json::Document document = Json::parse(text);
        if (!Json::parsed(document)) {
            state.SkipWithError("the text was not parsed");
            break;
        }
        written = Json::write(document);
        benchmark::DoNotOptimize(written);
    }
    describeWriting<Json>(state, written);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

template <typename Json> void BM_Json_BuildObject(benchmark::State& state)
{
    const auto keys = shuffledKeys<Json>();
    for (auto _ : state)
        benchmark::DoNotOptimize(builtObject<Json>(keys));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kMembers);
}

template <typename Json> void BM_Json_LookUpMembers(benchmark::State& state)
{
    const auto keys = shuffledKeys<Json>();
    const typename Json::Object object = builtObject<Json>(keys);
    for (auto _ : state) {
        double sum = 0;
        for (const auto& key : keys)
            sum += Json::lookup(object, key);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kMembers);
}

#define TARNELO_JSON_BENCHMARK(name, unit)                                                                             \
    BENCHMARK_TEMPLATE(name, SVx)->Name(#name "/Vx")->Unit(unit);                                                      \
    BENCHMARK_TEMPLATE(name, SQt)->Name(#name "/Qt")->Unit(unit);                                                      \
    BENCHMARK_TEMPLATE(name, SRapidJson)->Name(#name "/RapidJson")->Unit(unit)

TARNELO_JSON_BENCHMARK(BM_Json_Parse, benchmark::kMillisecond);
TARNELO_JSON_BENCHMARK(BM_Json_Write, benchmark::kMillisecond);
TARNELO_JSON_BENCHMARK(BM_Json_SmallParse, benchmark::kMicrosecond);
TARNELO_JSON_BENCHMARK(BM_Json_SmallRoundTrip, benchmark::kMicrosecond);
TARNELO_JSON_BENCHMARK(BM_Json_BuildObject, benchmark::kMicrosecond);
TARNELO_JSON_BENCHMARK(BM_Json_LookUpMembers, benchmark::kMicrosecond);

} // namespace
