/*
 * Loads graph descriptions from files and strings and checks sharing, release and error messages.
 * A file's graph lives in the renderer data's cache: each successful load or Acquire adds a use
 * that must be matched by one Release, and the last Release frees the graph. A graph from a string
 * stays outside the cache and belongs to the caller. Failures give null and are logged at every
 * call.
 */
#include "VxLoadGraphDescription.h"
#include "GraphDescriptionFile.h"
#include "LoggerTest.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The XML declaration and the comment stand before the graph element on purpose: the loader has to
// pass over both to find it.
constexpr char kLoadGraphDocument[] = R"(<?xml version="1.0"?><!-- a blur over the input -->
<graph defaultOutputNodePin="blur"><nodeTable><sourceNode id="in" source=":1"/>
<effectNode id="blur" effectName="gaussianBlur"/></nodeTable>
<connectionTable><connection srcNodePin="in" dstNodePin="blur"/></connectionTable></graph>)";

class VxLoadGraphDescriptionTest : public LoggerTest {
protected:
    CVxString Write(const char* name, const char* text) { return WriteGraphDescriptionFile(m_folder, name, text); }

    QTemporaryDir m_folder;
    CVxRefPtr<CVxGraphRendererData> m_data { new CVxGraphRendererData };
};

// The count runs 1 and 2 for the loads, 1 after a release, 2 again through Acquire, then 1 and 0.
TEST_F(VxLoadGraphDescriptionTest, OneFileIsParsedOnceAndFreedAfterItsLastUser)
{
    const CVxString path = Write("graph.xml", kLoadGraphDocument);
    CVxGraph* first = LoadGraphDescriptionFile(m_data.get(), path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LoadGraphDescriptionFile(m_data.get(), path), first);
    CVxGraphDescriptionCache* cache = m_data->descriptionCache();
    cache->Release(first);
    CVxGraph* still = cache->Acquire(path);
    EXPECT_EQ(still, first);
    cache->Release(still);
    cache->Release(first);
    // Acquire only looks up and never loads, so it gives null although the file still exists.
    EXPECT_EQ(cache->Acquire(path), nullptr);
    // The cache no longer knows this pointer, and one release too many is reported instead of
    // being counted.
    EXPECT_EQ(debugOutputOf([&] { cache->Release(first); }), "Invalid object!!!\n");
}

TEST_F(VxLoadGraphDescriptionTest, FilesThatCannotBeReadOrHoldNoGraphAreReportedEveryTime)
{
    const CVxString missing = CVxString::fromUtf8(m_folder.filePath("missing.xml").toUtf8().constData());
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string log
            = debugOutputOf([&] { EXPECT_EQ(LoadGraphDescriptionFile(m_data.get(), missing), nullptr); });
        // A result of 0 from rfind with start 0 means that the log begins with this text. The rest
        // is the system's own reason and is not compared.
        EXPECT_EQ(log.rfind("Failed to open graph description file " + missing.toStdString() + " due to ", 0), 0u)
            << log;
    }
    // No content at all, a graph that is not the root element, and a graph with an effect but no
    // source.
    const struct {
        const char* name;
        const char* text;
    } invalid[] = {
        { "empty.xml", "" },
        { "other.xml", "<scene><graph defaultOutputNodePin=\"in\"/></scene>" },
        { "nosource.xml", "<graph defaultOutputNodePin=\"fx\"><nodeTable><effectNode id=\"fx\"/></nodeTable></graph>" },
    };
    for (const auto& file : invalid) {
        const CVxString path = Write(file.name, file.text);
        std::string log;
        log = debugOutputOf([&] { EXPECT_EQ(LoadGraphDescriptionFile(m_data.get(), path), nullptr); });
        // Searched for instead of compared whole, since reading the document may log lines of its
        // own.
        EXPECT_NE(log.find("Invalid graph description file " + path.toStdString() + "\n"), std::string::npos) << log;
    }
    std::string log
        = debugOutputOf([&] { EXPECT_EQ(LoadGraphDescriptionString(m_data.get(), CVxString("<graph/>")), nullptr); });
    EXPECT_EQ(log, "Invalid graph description string.\n");
    EXPECT_NE(LoadGraphDescriptionString(m_data.get(), CVxString(kLoadGraphDocument)), nullptr);
}

TEST_F(VxLoadGraphDescriptionTest, ContextsLoadingOneFileAtOnceShareOneGraph)
{
    const CVxString path = Write("shared.xml", kLoadGraphDocument);
    constexpr int kLoaders = 6;
    // Sized before the threads start, so each one writes only its own element and the vector never
    // moves.
    std::vector<CVxGraph*> graphs(kLoaders, nullptr);
    std::atomic<int> ready { 0 };
    debugOutputOf([&] {
        std::vector<std::thread> loaders;
        for (int i = 0; i < kLoaders; ++i) {
            // The index is captured by value, because the loop changes it while the thread runs.
            loaders.emplace_back([&, i] {
                ++ready;
                // Holds every loader back until all six have started, so that their loads overlap.
                while (ready < kLoaders)
                    std::this_thread::yield();
                graphs[std::size_t(i)] = LoadGraphDescriptionFile(m_data.get(), path);
            });
        }
        for (std::thread& loader : loaders)
            loader.join();
    });
    for (CVxGraph* graph : graphs)
        EXPECT_EQ(graph, graphs[0]);
    ASSERT_NE(graphs[0], nullptr);
    // Six loads made six uses, whichever thread did the parsing. One missing or surplus use would
    // show here, as the cache must be empty exactly after the sixth release.
    for (CVxGraph* graph : graphs)
        m_data->descriptionCache()->Release(graph);
    EXPECT_EQ(m_data->descriptionCache()->Acquire(path), nullptr);
}

} // namespace
