// The asset package manager's two speed questions.
//
// Aspect-ratio file lookups: 10 million lookups of (package, class) spread over 8 reader threads
// while one writer thread keeps installing, i.e. files the description files of a fresh package and
// drops them again, as fast as it can (far more often than a user installs). Our table behind its
// QReadWriteLock (/Vx) beside the same map behind a std::shared_mutex (/shared_mutex). Both look up
// 256 ready packages by UUID and copy the path out under the shared lock; wall time. The
// "installs" counter tells how many packages the writer filed and dropped per run.
//
// The installed scan: the first lookup of a type reads its install folder, here 2,000 video effect
// packages (an "info.json" each). Each iteration makes a manager and looks one package up; the files
// stay in the page cache, so this is the parse and filing work, not the disk.
#include "CBenchFolder.h"
#include "CVxAspectRatioFileTable.h"
#include "CVxAssetPackageManager.h"
#include "VxUuidHash.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kReaders = 8;
constexpr long kLookups = 10000000;
constexpr int kPackages = 256;
constexpr int kScannedPackages = 2000;

CVxUuid uuidNumber(int n)
{
    char text[37];
    std::snprintf(text, sizeof text, "5A1B2C3D-0000-4E5F-8A9B-%012d", n);
    return CVxUuid(CVxString(text));
}

SVxAspectRatioFiles filesOf(int n)
{
    SVxAspectRatioFiles files;
    files.effectName = CVxString("Storyboard");
    const CVxString folder
        = CVxString("/home/user/.local/share/.zelvansdk/assetpackage/videofx/") + CVxString::number(n);
    for (int index = 0; index < SVxAspectRatioFiles::kClassCount; ++index)
        files.paths[std::size_t(index)] = folder + CVxString("/fx") + CVxString::number(index) + CVxString(".xml");
    return files;
}

// The peer: the same map and copy behind the standard library's read-write lock.
class CSharedMutexFileTable {
public:
    void insert(const CVxUuid& uuid, SVxAspectRatioFiles files)
    {
        const std::unique_lock<std::shared_mutex> lock(m_lock);
        m_entries[uuid] = std::move(files);
    }
    void erase(const CVxUuid& uuid)
    {
        const std::unique_lock<std::shared_mutex> lock(m_lock);
        m_entries.erase(uuid);
    }
    bool find(const CVxUuid& uuid, int flag, CVxString& path, CVxString* effectName = nullptr) const
    {
        const int index = CVxAspectRatioFileTable::classIndex(flag);
        const std::shared_lock<std::shared_mutex> lock(m_lock);
        const auto found = m_entries.find(uuid);
        if (found == m_entries.end())
            return false;
        if (effectName)
            *effectName = found->second.effectName;
        path = index < 0 ? CVxString() : found->second.paths[std::size_t(index)];
        return true;
    }

private:
    mutable std::shared_mutex m_lock;
    std::unordered_map<CVxUuid, SVxAspectRatioFiles, SVxUuidHash> m_entries;
};

template <typename Table> void BM_AspectRatioLookups(benchmark::State& state)
{
    Table table;
    std::vector<CVxUuid> uuids;
    for (int n = 0; n < kPackages; ++n) {
        uuids.push_back(uuidNumber(n));
        table.insert(uuids.back(), filesOf(n));
    }
    std::atomic<long> missed { 0 };
    long installs = 0;
    for (auto _ : state) {
        std::atomic<bool> readersDone { false };
        std::thread writer([&] {
            for (int n = kPackages; !readersDone.load(std::memory_order_relaxed); ++n) {
                const CVxUuid uuid = uuidNumber(n);
                // Built before the lock, as the manager does.
                table.insert(uuid, filesOf(n));
                table.erase(uuid);
                ++installs;
            }
        });
        std::vector<std::thread> readers;
        for (int r = 0; r < kReaders; ++r) {
            readers.emplace_back([&, r] {
                CVxString path;
                CVxString effect;
                long misses = 0;
                for (long i = 0; i < kLookups / kReaders; ++i) {
                    const std::size_t package = std::size_t(i * 7 + r) % kPackages;
                    if (!table.find(uuids[package], 1 << int(i % SVxAspectRatioFiles::kClassCount), path, &effect))
                        ++misses;
                }
                missed += misses;
            });
        }
        for (std::thread& reader : readers)
            reader.join();
        readersDone = true;
        writer.join();
    }
    if (missed.load() != 0)
        state.SkipWithError("a ready package was not found");
    state.SetItemsProcessed(state.iterations() * kLookups);
    // How far the writer got meanwhile: a lock that favours readers may starve it.
    state.counters["installs"] = benchmark::Counter(double(installs), benchmark::Counter::kAvgIterations);
}

// A folder of 2,000 installed video effects below a data folder of the benchmark's own.
class CScanFolder {
public:
    static CScanFolder& instance()
    {
        static CScanFolder folder;
        return folder;
    }

private:
    CScanFolder()
        : m_folder("tarnelo-asset-scan-bench")
    {
        setenv("XDG_DATA_HOME", (m_folder.path() + "/data").c_str(), 1);
        setenv("TMPDIR", m_folder.path().c_str(), 1);
        const std::string dir = CVxAssetPackageManager().assetPackageDir(0).toStdString();
        if (std::system(("mkdir -p '" + dir + "'").c_str()) != 0)
            std::abort();
        for (int n = 0; n < kScannedPackages; ++n) {
            const std::string id = uuidNumber(n).toString().toStdString().substr(1, 36);
            const std::string package = dir + "/" + id;
            mkdir(package.c_str(), 0755);
            std::ofstream(package + "/info.json")
                << "{\"uuid\": \"" << id << "\", \"version\": 3, \"minSdkVersion\": \"3.0.0\", "
                << "\"supportedAspectRatio\": \"16v9|9v16|1v1\", \"effectType\": \"storyboard\", "
                << "\"translation\": [{\"originalText\": \"Sunset\", \"targetLanguage\": \"zh_CN\", "
                << "\"targetText\": \"Sunset zh\"}]}";
        }
    }

    CBenchFolder m_folder;
};

void BM_InstalledScan(benchmark::State& state)
{
    CScanFolder::instance();
    const CVxUuid first = uuidNumber(0);
    for (auto _ : state) {
        CVxAssetPackageManager manager;
        if (!manager.GetAssetPackageByUuid(first, 0))
            state.SkipWithError("the scan did not find the package");
    }
    state.SetItemsProcessed(state.iterations() * kScannedPackages);
}

} // namespace

BENCHMARK_TEMPLATE(BM_AspectRatioLookups, CVxAspectRatioFileTable)
    ->Name("BM_AspectRatioLookups/Vx")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_TEMPLATE(BM_AspectRatioLookups, CSharedMutexFileTable)
    ->Name("BM_AspectRatioLookups/shared_mutex")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_InstalledScan)->Unit(benchmark::kMillisecond)->UseRealTime();
