// The zip writer against libzip, both deflating at zlib's default level, on the same files: an
// archive of 10,000 small files and one of a few large ones (BM_ZipSmallFiles/Vx and /libzip,
// BM_ZipLargeFiles/Vx and /libzip), and for the large ones the limit row of zlib alone deflating
// their contents in memory (BM_ZipLargeFiles/limit, VxZlibLimit.h). The files live in a temporary
// folder of the benchmark's own, made on first use and removed at exit. Each run reports the
// archive's size, so that the sides can be seen to compress alike.
#include "CBenchFolder.h"
#include "CVxString.h"
#include "CVxZipWriter.h"
#include "VxZlibLimit.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSmallFileCount = 10000;
constexpr std::size_t kLargeFileSize = 16 << 20;
constexpr int kDefaultLevel = 6; // what zlib's Z_DEFAULT_COMPRESSION stands for

struct SSourceFile {
    std::string path;
    std::string name; // inside the archive
    std::string contents;
};

// Text that deflates about as well as a project's documents, varied by the seed.
std::string sampleText(std::size_t size, std::uint32_t seed)
{
    // The list holds 15 entries, and the divisor below is computed from the array, so a word can
    // be added or removed without touching the draw.
    static const char* const words[] = { "clip", "track", "effect", "caption", "0.25", "true", "\"id\":", "{", "}",
        "transition", "volume", "1920", "1080", "keyframe", "\n" };
    // The standard fixes the sequence mt19937 gives for a seed, and the plain modulo below adds
    // nothing that depends on the library, so a seed stands for the same text in every run.
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < size) {
        text += words[random() % (sizeof words / sizeof *words)];
        text += ' ';
    }
    // The loop stops at the first word that reaches or passes size, so the text may be a few
    // characters too long; the cut can split the last word.
    text.resize(size);
    return text;
}

std::string randomBytes(std::size_t size, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    // Each draw gives 32 bits, of which the cast keeps the low 8. Such bytes hardly deflate, which
    // is the case opposite to sampleText.
    for (char& b : bytes)
        b = char(random());
    return bytes;
}

class CZipBenchFiles {
public:
    static CZipBenchFiles& instance()
    {
        static CZipBenchFiles files;
        return files;
    }

    // The empty vector marks files not yet made. Once filled it is not changed again, so the
    // returned reference stays good for later rows.
    const std::vector<SSourceFile>& smallFiles()
    {
        if (m_smallFiles.empty()) {
            // The folder has to exist before the first make(), because an ofstream creates a file
            // but not its parent folder.
            mkdir((m_folder.path() + "/small").c_str(), 0755);
            for (int i = 0; i < kSmallFileCount; ++i) {
                const std::string name = "small/f" + std::to_string(i) + ".json";
                // Sizes run from 100 to 4099 bytes: file 108 gets 100 + 3996 = 4096, and file 109
                // wraps round to 100 + 33 = 133.
                m_smallFiles.push_back(make(name, sampleText(100 + std::size_t(i * 37 % 4000), std::uint32_t(i))));
            }
        }
        return m_smallFiles;
    }
    const std::vector<SSourceFile>& largeFiles()
    {
        if (m_largeFiles.empty()) {
            mkdir((m_folder.path() + "/large").c_str(), 0755);
            m_largeFiles.push_back(make("large/text1.txt", sampleText(kLargeFileSize, 1)));
            m_largeFiles.push_back(make("large/text2.txt", sampleText(kLargeFileSize, 2)));
            m_largeFiles.push_back(make("large/random.bin", randomBytes(kLargeFileSize, 3)));
            // Half noise, half text, 8 MiB each, so the data changes character in the middle of
            // one entry.
            m_largeFiles.push_back(
                make("large/mixed.bin", randomBytes(kLargeFileSize / 2, 4) + sampleText(kLargeFileSize / 2, 5)));
        }
        return m_largeFiles;
    }
    // Both builders write to this one path and truncate what is there, so an archive lasts only
    // until the next build.
    std::string archivePath() const { return m_folder.path() + "/out.zip"; }

private:
    CZipBenchFiles() = default;

    // Writes the file and keeps its contents as well: the two builders read it from disk by path,
    // while the limit row deflates the copy in memory.
    SSourceFile make(const std::string& name, const std::string& contents)
    {
        const std::string path = m_folder.path() + "/" + name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a builder can open it.
        std::ofstream(path, std::ios::binary) << contents;
        return { path, name, contents };
    }

    CBenchFolder m_folder { "tarnelo-zip-bench" };
    std::vector<SSourceFile> m_smallFiles;
    std::vector<SSourceFile> m_largeFiles;
};

// One of the two Builder arguments of the templates below. Each offers a static build() that makes
// the whole archive and returns false on failure.
struct SVxZip {
    static bool build(const std::string& archive, const std::vector<SSourceFile>& files)
    {
        CVxZipWriter writer(CVxString::fromStdString(archive), CVxIODevice::WriteOnly | CVxIODevice::Truncate);
        for (const SSourceFile& file : files)
            writer.addFile(
                CVxZipWriter::File, CVxString::fromStdString(file.name), CVxString::fromStdString(file.path));
        // Closed before the status is read, so that the verdict is taken on the finished archive.
        writer.close();
        return writer.status() == CVxZipWriter::NoError;
    }
};

struct SLibzip {
    static bool build(const std::string& archive, const std::vector<SSourceFile>& files)
    {
        int error = 0;
        zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!zip)
            return false;
        for (const SSourceFile& file : files) {
            // Only names the file, from offset 0 to its end (-1); libzip reads it when the archive
            // is closed.
            zip_source_t* source = zip_source_file(zip, file.path.c_str(), 0, -1);
            const zip_int64_t index = source ? zip_file_add(zip, file.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
            if (index < 0 || zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, kDefaultLevel) < 0) {
                zip_source_free(source);
                zip_discard(zip);
                return false;
            }
        }
        // Reading, deflating and writing all happen in this call, so nearly all of libzip's time
        // is spent here.
        return zip_close(zip) == 0;
    }
};

// The files arrive ready made, as the callers fetch them before the timed loop starts. What is
// timed is reading them, deflating and writing the archive.
template <typename Builder> void buildArchives(benchmark::State& state, const std::vector<SSourceFile>& files)
{
    const std::string archive = CZipBenchFiles::instance().archivePath();
    for (auto _ : state) {
        if (!Builder::build(archive, files)) {
            state.SkipWithError("the archive could not be built");
            return;
        }
    }
    // Measures the archive of the last iteration. The braces zero the struct, so the counter shows
    // 0 if stat fails.
    struct stat written { };
    stat(archive.c_str(), &written);
    state.counters["archive_bytes"] = double(written.st_size);
}

template <typename Builder> void BM_ZipSmallFiles(benchmark::State& state)
{
    buildArchives<Builder>(state, CZipBenchFiles::instance().smallFiles());
}

template <typename Builder> void BM_ZipLargeFiles(benchmark::State& state)
{
    buildArchives<Builder>(state, CZipBenchFiles::instance().largeFiles());
}

void BM_ZipLargeFilesLimit(benchmark::State& state)
{
    const std::vector<SSourceFile>& files = CZipBenchFiles::instance().largeFiles();
    double streamBytes = 0;
    for (auto _ : state) {
        // Reset for each pass, so that the counter gives the bytes of one pass over the files and
        // not the sum of all iterations.
        streamBytes = 0;
        for (const SSourceFile& file : files) {
            std::uint32_t crc = 0;
            streamBytes += double(deflatedWithCrc(file.contents, &crc).size());
            benchmark::DoNotOptimize(crc);
        }
    }
    state.counters["stream_bytes"] = streamBytes;
}

} // namespace

// The last row has no semicolon, since the line using the macro supplies it. #name turns
// BM_ZipSmallFiles into the row name "BM_ZipSmallFiles/Vx".
#define VX_ZIP_BENCHMARK(name)                                                                                         \
    BENCHMARK_TEMPLATE(name, SVxZip)->Name(#name "/Vx")->Unit(benchmark::kMillisecond)->MinTime(2.0);                  \
    BENCHMARK_TEMPLATE(name, SLibzip)->Name(#name "/libzip")->Unit(benchmark::kMillisecond)->MinTime(2.0)

VX_ZIP_BENCHMARK(BM_ZipSmallFiles);
VX_ZIP_BENCHMARK(BM_ZipLargeFiles);
BENCHMARK(BM_ZipLargeFilesLimit)->Name("BM_ZipLargeFiles/limit")->Unit(benchmark::kMillisecond)->MinTime(2.0);
