// CVxZipReader::extractAll against libzip on the same archives, and the SDK's one-shot raw inflate
// against zlib's own inflate on the same stream, so that each pair (/Vx and /libzip or /zlib) reads
// as a ratio from one run. The archives are made with libzip on first use in a temporary folder of
// the benchmark's own and removed at exit: one of 10,000 small files in 100 folders and one of four
// large files of 32 MiB. Extraction goes into a fresh folder each iteration; clearing it is not
// timed. Neither side syncs to disk, and both open the archive and read its directory in the timed
// part; ours also checks paths for links and sets the archive's modes, which the libzip side skips.
#include "CBenchFolder.h"
#include "CVxZipReader.h"
#include "LibzipArchives.h"
#include "VxRawInflate_p.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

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

// The stream of one large file, and the room to inflate it into.
struct SInflateInput {
    SInflateInput()
        : raw(sampleBytes(kLargeFileSize, 1))
        , out(raw.size())
    {
        z_stream stream {};
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        compressed.resize(deflateBound(&stream, uLong(raw.size())));
        stream.next_in = reinterpret_cast<Bytef*>(&raw[0]);
        stream.avail_in = uInt(raw.size());
        stream.next_out = reinterpret_cast<Bytef*>(&compressed[0]);
        stream.avail_out = uInt(compressed.size());
        deflate(&stream, Z_FINISH);
        compressed.resize(stream.total_out);
        deflateEnd(&stream);
    }
    static SInflateInput& instance()
    {
        static SInflateInput input;
        return input;
    }

    std::string raw;
    std::string compressed;
    std::vector<std::uint8_t> out;
};

bool inflateWithVx(SInflateInput& input)
{
    std::uint32_t produced = std::uint32_t(input.out.size());
    return rawInflate(input.out.data(), produced, reinterpret_cast<const std::uint8_t*>(input.compressed.data()),
               std::uint32_t(input.compressed.size()))
        == Z_OK;
}

bool inflateWithZlib(SInflateInput& input)
{
    z_stream stream {};
    inflateInit2(&stream, -15);
    stream.next_in = reinterpret_cast<Bytef*>(&input.compressed[0]);
    stream.avail_in = uInt(input.compressed.size());
    stream.next_out = input.out.data();
    stream.avail_out = uInt(input.out.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}

template <bool (*Inflate)(SInflateInput&)> void BM_RawInflate(benchmark::State& state)
{
    SInflateInput& input = SInflateInput::instance();
    for (auto _ : state) {
        if (!Inflate(input))
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(input.out.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(input.raw.size()));
}

} // namespace

#define VX_ZIP_EXTRACT_PAIR(name, archive)                                                                             \
    BENCHMARK_TEMPLATE(BM_ZipExtract, extractWithVx, archive)->Name(#name "/Vx")->Unit(benchmark::kMillisecond);       \
    BENCHMARK_TEMPLATE(BM_ZipExtract, extractWithLibzip, archive)->Name(#name "/libzip")->Unit(benchmark::kMillisecond)

VX_ZIP_EXTRACT_PAIR(BM_ZipExtractSmallFiles, &CBenchArchives::smallArchive);
VX_ZIP_EXTRACT_PAIR(BM_ZipExtractLargeFiles, &CBenchArchives::largeArchive);
BENCHMARK_TEMPLATE(BM_RawInflate, inflateWithVx)->Name("BM_RawInflate/Vx")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RawInflate, inflateWithZlib)->Name("BM_RawInflate/zlib")->Unit(benchmark::kMillisecond);
