// CVxZipReader::extractAll against libzip and against the unzip command on the same archives, so
// that each row (/Vx, /libzip and /unzip) reads as a ratio from one run; the large archive also has
// the limit row of zlib alone (/limit, VxZlibLimit.h) inflating its stored streams in memory. The
// archives are made with libzip on first use in a temporary folder of the benchmark's own and
// removed at exit: one of 10,000 small files in 100 folders and one of four large files of 32 MiB.
// Extraction goes into a fresh folder each iteration; clearing it is not timed. No side syncs to
// disk, and all open the archive and read its directory in the timed part; ours also checks paths
// for links and sets the archive's modes, as unzip does and the libzip side does not. Wall time,
// since unzip works in a process of its own.
#include "CBenchFolder.h"
#include "CVxZipReader.h"
#include "LibzipArchives.h"
#include "VxBenchCommand.h"
#include "VxZlibLimit.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <sys/stat.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSmallFolders = 100;
constexpr int kSmallFilesPerFolder = 100;
constexpr int kLargeFiles = 4;
constexpr std::size_t kLargeFileSize = 32u << 20;

// Text with some repetition and some noise, so that deflate works at a realistic ratio.
std::string sampleBytes(std::size_t size, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    std::string bytes;
    bytes.reserve(size + 64);
    while (bytes.size() < size) {
        bytes += "frame " + std::to_string(generator() % 100000) + " offset " + std::to_string(generator() % 4096);
        bytes += char('a' + generator() % 26);
        bytes += '\n';
    }
    bytes.resize(size);
    return bytes;
}

class CBenchArchives {
public:
    static CBenchArchives& instance()
    {
        static CBenchArchives archives;
        return archives;
    }

    const std::string& smallArchive()
    {
        if (m_small.empty())
            m_small = makeSmallArchive();
        return m_small;
    }
    const std::string& largeArchive()
    {
        if (m_large.empty())
            m_large = makeLargeArchive();
        return m_large;
    }
    std::int64_t largeBytes() const { return std::int64_t(kLargeFiles * kLargeFileSize); }
    // A fresh, empty destination.
    std::string freshDestination()
    {
        const std::string destination = m_folder.path() + "/out";
        CBenchFolder::removeTree(destination);
        mkdir(destination.c_str(), 0755);
        return destination;
    }

private:
    std::string writeArchive(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries)
    {
        const std::string path = m_folder.path() + "/" + name;
        writeLibzipArchive(path, entries);
        return path;
    }
    std::string makeSmallArchive()
    {
        std::vector<std::pair<std::string, std::string>> entries;
        std::mt19937 sizes(7);
        for (int folder = 0; folder < kSmallFolders; ++folder) {
            const std::string prefix = "folder" + std::to_string(folder) + "/";
            entries.emplace_back(prefix, std::string());
            for (int file = 0; file < kSmallFilesPerFolder; ++file)
                entries.emplace_back(prefix + "file" + std::to_string(file) + ".txt",
                    sampleBytes(200 + sizes() % 3800, std::uint32_t(folder * 1000 + file)));
        }
        return writeArchive("small.zip", entries);
    }
    std::string makeLargeArchive()
    {
        std::vector<std::pair<std::string, std::string>> entries;
        for (int file = 0; file < kLargeFiles; ++file)
            entries.emplace_back(
                "large" + std::to_string(file) + ".bin", sampleBytes(kLargeFileSize, std::uint32_t(file)));
        return writeArchive("large.zip", entries);
    }

    CBenchFolder m_folder { "tarnelo-zip-bench" };
    std::string m_small;
    std::string m_large;
};

bool extractWithVx(const std::string& archive, const std::string& destination)
{
    CVxZipReader reader(CVxString::fromUtf8(archive.c_str()));
    return reader.extractAll(CVxString::fromUtf8(destination.c_str()));
}

bool extractWithUnzip(const std::string& archive, const std::string& destination)
{
    return runBenchCommand({ "unzip", "-q", "-o", archive, "-d", destination });
}

using ArchiveOf = const std::string& (CBenchArchives::*)();

template <bool (*Extract)(const std::string&, const std::string&), ArchiveOf archiveOf>
void BM_ZipExtract(benchmark::State& state)
{
    CBenchArchives& archives = CBenchArchives::instance();
    const std::string& archive = (archives.*archiveOf)();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string destination = archives.freshDestination();
        state.ResumeTiming();
        if (!Extract(archive, destination))
            state.SkipWithError("extraction failed");
    }
}

// The stored streams of the large archive's entries, as libzip hands them out undecoded, with the
// CRC-32 each must inflate to.
struct SStoredStream {
    std::string bytes;
    std::uint32_t crc = 0;
};

const std::vector<SStoredStream>& largeArchiveStreams()
{
    static const std::vector<SStoredStream> streams = [] {
        std::vector<SStoredStream> stored;
        int error = 0;
        zip_t* zip = zip_open(CBenchArchives::instance().largeArchive().c_str(), ZIP_RDONLY, &error);
        for (zip_int64_t i = 0; zip && i < zip_get_num_entries(zip, 0); ++i) {
            zip_stat_t status;
            zip_stat_index(zip, zip_uint64_t(i), 0, &status);
            SStoredStream stream;
            stream.bytes.resize(status.comp_size);
            stream.crc = status.crc;
            zip_file_t* entry = zip_fopen_index(zip, zip_uint64_t(i), ZIP_FL_COMPRESSED);
            zip_fread(entry, &stream.bytes[0], status.comp_size);
            zip_fclose(entry);
            stored.push_back(std::move(stream));
        }
        zip_close(zip);
        return stored;
    }();
    return streams;
}

void BM_ZipExtractLimit(benchmark::State& state)
{
    const std::vector<SStoredStream>& streams = largeArchiveStreams();
    for (auto _ : state) {
        for (const SStoredStream& stream : streams) {
            std::uint32_t crc = 0;
            if (inflatedWithCrc(stream.bytes, &crc) < 0 || crc != stream.crc)
                state.SkipWithError("a stream did not inflate to its entry");
        }
    }
    state.SetBytesProcessed(state.iterations() * CBenchArchives::instance().largeBytes());
}

} // namespace

#define VX_ZIP_EXTRACT_ROW(name, side, extract, archive)                                                               \
    BENCHMARK_TEMPLATE(BM_ZipExtract, extract, archive)                                                                \
        ->Name(#name "/" side)                                                                                         \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->UseRealTime()
#define VX_ZIP_EXTRACT_ROWS(name, archive)                                                                             \
    VX_ZIP_EXTRACT_ROW(name, "Vx", extractWithVx, archive);                                                            \
    VX_ZIP_EXTRACT_ROW(name, "libzip", extractWithLibzip, archive);                                                    \
    VX_ZIP_EXTRACT_ROW(name, "unzip", extractWithUnzip, archive)

VX_ZIP_EXTRACT_ROWS(BM_ZipExtractSmallFiles, &CBenchArchives::smallArchive);
VX_ZIP_EXTRACT_ROWS(BM_ZipExtractLargeFiles, &CBenchArchives::largeArchive);
BENCHMARK(BM_ZipExtractLimit)->Name("BM_ZipExtractLargeFiles/limit")->Unit(benchmark::kMillisecond)->UseRealTime();
