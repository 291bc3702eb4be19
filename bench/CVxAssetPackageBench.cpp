// Installing an asset package container against libzip extracting the zip inside it, so that the
// pair (/Vx and /libzip) reads as a ratio from one run. The package is made on first use in a
// temporary folder of the benchmark's own and removed at exit: 2,000 files of incompressible data
// (as pictures and clips are) in 20 folders below the package's top folder, 256 MiB in all, zipped
// by libzip and wrapped in a version-2 container by the SDK's writer.
//
// Our side does what an installation does with the file: copies the zip out of the container into
// the intermediate file, restoring its substituted segments, unpacks it through a staging folder
// with every entry path checked, moves the package folder out and deletes the intermediate file.
// The libzip side extracts the bare zip into a fresh folder. Clearing the previous output is not
// timed; neither side syncs to disk. Times are wall-clock, as file work is what is measured.
#include "CBenchFolder.h"
#include "CVxAssetPackageExtractor.h"
#include "CVxFile.h"
#include "LibzipArchives.h"
#include "SVxAssetPackageHeader.h"
#include "VxAssetPackageContainer.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr const char* kPackageId = "5A1B2C3D-0000-4E5F-8A9B-0123456789AB";
constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 100;
constexpr std::size_t kTotalBytes = 256u << 20;
constexpr std::size_t kFileSize = kTotalBytes / (kFolders * kFilesPerFolder);

std::string randomBytes(std::size_t size, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(generator());
    return bytes;
}

class CBenchPackage {
public:
    static CBenchPackage& instance()
    {
        static CBenchPackage package;
        return package;
    }

    const std::string& zip() const { return m_zip; }
    const std::string& container() const { return m_container; }
    std::string temporaryRoot() const { return m_folder.path() + "/tmp"; }
    // A fresh, empty destination for libzip.
    std::string freshDestination() const
    {
        const std::string destination = m_folder.path() + "/out";
        CBenchFolder::removeTree(destination);
        mkdir(destination.c_str(), 0755);
        return destination;
    }

private:
    CBenchPackage()
        : m_folder("tarnelo-asset-package-bench")
        , m_zip(m_folder.path() + "/package.zip")
        , m_container(m_folder.path() + "/" + kPackageId + ".videofx")
    {
        const std::string top = std::string(kPackageId) + "/";
        std::vector<std::pair<std::string, std::string>> entries { { top, std::string() } };
        for (int folder = 0; folder < kFolders; ++folder) {
            const std::string prefix = top + "frames" + std::to_string(folder) + "/";
            entries.emplace_back(prefix, std::string());
            for (int file = 0; file < kFilesPerFolder; ++file)
                entries.emplace_back(prefix + std::to_string(file) + ".png",
                    randomBytes(kFileSize, std::uint32_t(folder * kFilesPerFolder + file)));
        }
        writeLibzipArchive(m_zip, entries);
        SVxAssetPackageHeader header;
        header.packageType = 0;
        if (writeAssetPackageContainer(CVxString::fromStdString(m_zip), CVxString::fromStdString(m_container), header))
            std::abort();
    }

    CBenchFolder m_folder;
    const std::string m_zip;
    const std::string m_container;
};

void BM_AssetPackageInstall_Vx(benchmark::State& state)
{
    const CBenchPackage& package = CBenchPackage::instance();
    const CVxAssetPackageExtractor extractor(CVxString::fromStdString(package.temporaryRoot()));
    const CVxString id(kPackageId);
    const CVxString container = CVxString::fromStdString(package.container());
    for (auto _ : state) {
        state.PauseTiming();
        CBenchFolder::removeTree(package.temporaryRoot());
        state.ResumeTiming();
        CVxString zipPath;
        CVxString folder;
        if (extractor.extractAssetPackage(id, 0, container, zipPath) != 0
            || extractor.unpackAssetPackage(id, 0, zipPath, folder) != 0 || !CVxFile::remove(zipPath))
            state.SkipWithError("installation failed");
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kTotalBytes));
}

void BM_AssetPackageInstall_libzip(benchmark::State& state)
{
    const CBenchPackage& package = CBenchPackage::instance();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string destination = package.freshDestination();
        state.ResumeTiming();
        if (!extractWithLibzip(package.zip(), destination))
            state.SkipWithError("extraction failed");
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kTotalBytes));
}

} // namespace

// One installation takes most of a second: a few seconds of each side steady the ratio.
BENCHMARK(BM_AssetPackageInstall_Vx)
    ->Name("BM_AssetPackageInstall/Vx")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK(BM_AssetPackageInstall_libzip)
    ->Name("BM_AssetPackageInstall/libzip")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
