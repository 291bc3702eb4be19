// The JSON documents against QJsonDocument, the same templates run over both through a small
// adapter each, so that each pair (BM_Json_<Operation>/Vx and /Qt) reads as a ratio from one run.
#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kMembers = 10000;

// About 1.3 MB: an array of records with numbers, strings, a nested array and a bool.
const std::string& largeText()
{
    static const std::string text = [] {
        std::string json = "[";
        for (int i = 0; i < 10000; ++i) {
            json += i ? "," : "";
            json += "{\"id\":" + std::to_string(i) + ",\"name\":\"item number " + std::to_string(i)
                + "\",\"score\":" + std::to_string(i * 0.37) + ",\"tags\":[\"red\",\"caf\xC3\xA9\",\"\\u20ac\"],"
                + "\"ok\":true,\"parent\":null}";
        }
        return json + "]";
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

    static Document parse(const std::string& text)
    {
        return CVxJsonDocument::fromJson(CVxByteArray(text.data(), int(text.size())));
    }
    static int write(const Document& document) { return document.toJson().size(); }
    static Key key(int i) { return CVxString("member-") + CVxString::number(i); }
    static void insert(Object& object, const Key& key, int value) { object.insert(key, value); }
    static double lookup(const Object& object, const Key& key) { return object.value(key).toDouble(); }
};

struct SQt {
    using Document = QJsonDocument;
    using Object = QJsonObject;
    using Key = QString;

    static Document parse(const std::string& text)
    {
        return QJsonDocument::fromJson(QByteArray(text.data(), int(text.size())));
    }
    static int write(const Document& document) { return document.toJson(QJsonDocument::Indented).size(); }
    static Key key(int i) { return QStringLiteral("member-") + QString::number(i); }
    static void insert(Object& object, const Key& key, int value) { object.insert(key, value); }
    static double lookup(const Object& object, const Key& key) { return object.value(key).toDouble(); }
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
    typename Json::Object object;
    for (std::size_t i = 0; i < keys.size(); ++i)
        Json::insert(object, keys[i], int(i));
    return object;
}

template <typename Json> void BM_Json_Parse(benchmark::State& state)
{
    const std::string& text = largeText();
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

template <typename Json> void BM_Json_Write(benchmark::State& state)
{
    const typename Json::Document document = Json::parse(largeText());
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::write(document));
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

#define TARNELO_JSON_BENCHMARK(name)                                                                                   \
    BENCHMARK_TEMPLATE(name, SVx)->Name(#name "/Vx")->Unit(benchmark::kMicrosecond);                                   \
    BENCHMARK_TEMPLATE(name, SQt)->Name(#name "/Qt")->Unit(benchmark::kMicrosecond)

TARNELO_JSON_BENCHMARK(BM_Json_Parse);
TARNELO_JSON_BENCHMARK(BM_Json_Write);
TARNELO_JSON_BENCHMARK(BM_Json_BuildObject);
TARNELO_JSON_BENCHMARK(BM_Json_LookUpMembers);

} // namespace
