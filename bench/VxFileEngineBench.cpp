// The generic file engine against QFile and plain system calls on the same files, so that each
// triple (BM_File<Operation>/Vx, /Qt and /Sys) reads as a ratio from one run, and a file copy
// against the cp command (BM_FileCopy/Vx and /cp). The files live in a temporary folder of the
// benchmark's own, made on first use and removed at exit: one large file (1 GiB, or a quarter of
// the free space when the disk is short), a folder of small files and the file to copy.
// On a busy machine, read the ratios from medians of interleaved runs: scripts/bench with
// --benchmark_filter=BM_File --benchmark_enable_random_interleaving=true
// --benchmark_repetitions=5 --benchmark_report_aggregates_only=true.
#include "CBenchFolder.h"
#include "CVxAbstractFileEngine.h"
#include "CVxFile.h"
#include "CVxGenericFileEngine.h"
#include "VxBenchCommand.h"
#include "VxCreateFileEngine.h"

#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kMiB = 1 << 20;
constexpr std::int64_t kLargeFileSize = 1024 * kMiB;
// One-byte reads cost a system call each for the plain reader: they cover the first few MiB only.
constexpr std::int64_t kByteReadSize = 4 * kMiB;
constexpr int kListedFileCount = 1000;
constexpr std::int64_t kCopiedFileSize = 128 * kMiB;
// The block of the SDK's own copy, which a rename makes where it cannot move a file.
constexpr std::int64_t kCopyBlock = 4096;

class CBenchFiles {
public:
    static CBenchFiles& instance()
    {
        static CBenchFiles files;
        return files;
    }

    const std::string& largeFile()
    {
        if (m_largeFile.empty())
            m_largeFile = makeLargeFile();
        return m_largeFile;
    }
    std::int64_t largeFileSize()
    {
        largeFile();
        return m_largeFileSize;
    }
    // One buffer for the whole file, shared by every reader and touched once, so that none pays
    // for page faults or gets differently backed memory.
    char* wholeFileBuffer()
    {
        if (!m_buffer) {
            m_buffer.reset(new char[std::size_t(largeFileSize())]);
            for (std::int64_t i = 0; i < m_largeFileSize; i += 4096)
                m_buffer[std::size_t(i)] = 0;
        }
        return m_buffer.get();
    }
    const std::vector<std::string>& listedFiles()
    {
        if (m_listedFiles.empty())
            makeListedFiles();
        return m_listedFiles;
    }
    const std::string& copySource()
    {
        if (m_copySource.empty())
            m_copySource = makeFile("copied.bin", kCopiedFileSize);
        return m_copySource;
    }
    std::string copyTarget() const { return m_folder.path() + "/copy.bin"; }

private:
    CBenchFiles() = default;

    std::string makeLargeFile()
    {
        struct statvfs disk { };
        statvfs(m_folder.path().c_str(), &disk);
        const std::int64_t free = std::int64_t(disk.f_bavail) * std::int64_t(disk.f_frsize);
        m_largeFileSize = std::max(kByteReadSize, std::min(kLargeFileSize, free / 4 / kMiB * kMiB));
        return makeFile("large.bin", m_largeFileSize);
    }

    // A file of whole MiB of random bytes.
    std::string makeFile(const char* name, std::int64_t size)
    {
        std::vector<char> block(static_cast<std::size_t>(kMiB));
        std::mt19937 random(7);
        for (char& byte : block)
            byte = char(random());
        const std::string path = m_folder.path() + "/" + name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        for (std::int64_t written = 0; written < size; written += kMiB) {
            block[0] = char(written / kMiB); // no two blocks alike
            if (::write(fd, block.data(), block.size()) != kMiB)
                std::abort();
        }
        // Written back and read once, so that every reader finds the file clean in the page cache
        // and none competes with the write-back.
        ::fsync(fd);
        ::close(fd);
        const int reader = ::open(path.c_str(), O_RDONLY);
        while (::read(reader, block.data(), block.size()) > 0) { }
        ::close(reader);
        return path;
    }

    void makeListedFiles()
    {
        const std::string folder = m_folder.path() + "/listed";
        ::mkdir(folder.c_str(), 0700);
        for (int i = 0; i < kListedFileCount; ++i) {
            const std::string path = folder + "/file" + std::to_string(i) + (i % 10 == 0 ? "" : ".txt");
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (::write(fd, path.data(), std::size_t(i % 100)) < 0)
                std::abort();
            ::close(fd);
            m_listedFiles.push_back(path);
        }
    }

    CBenchFolder m_folder { "tarnelo-bench" };
    std::string m_largeFile;
    std::int64_t m_largeFileSize = 0;
    std::vector<std::string> m_listedFiles;
    std::string m_copySource;
    std::unique_ptr<char[]> m_buffer;
};

// Sums count bytes read one at a time by readByte, which answers whether it got one.
template <typename ReadByte> std::int64_t sumOfBytes(std::int64_t count, ReadByte readByte)
{
    char byte = 0;
    std::int64_t sum = 0;
    for (std::int64_t i = 0; i < count && readByte(byte); ++i)
        sum += byte;
    return sum;
}

struct SVxReader {
    static std::int64_t readWhole(const std::string& path, char* buffer, std::int64_t size)
    {
        CVxGenericFileEngine engine(CVxString::fromUtf8(path.c_str()));
        engine.open(CVxIODevice::ReadOnly);
        return engine.read(buffer, size);
    }
    static std::int64_t readBytes(const std::string& path, std::int64_t count)
    {
        CVxGenericFileEngine engine(CVxString::fromUtf8(path.c_str()));
        engine.open(CVxIODevice::ReadOnly);
        return sumOfBytes(count, [&engine](char& byte) { return engine.read(&byte, 1) == 1; });
    }
    // What a folder listing shows of an entry: its type, state and size.
    static std::int64_t describe(const std::string& path)
    {
        const std::unique_ptr<CVxAbstractFileEngine> engine = VxCreateFileEngine(CVxString::fromUtf8(path.c_str()));
        const auto flags = engine->fileFlags(CVxAbstractFileEngine::TypeMask | CVxAbstractFileEngine::StateMask);
        return std::int64_t(flags) + engine->size();
    }
};

struct SQtReader {
    static std::int64_t readWhole(const std::string& path, char* buffer, std::int64_t size)
    {
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::ReadOnly);
        return file.read(buffer, size);
    }
    static std::int64_t readBytes(const std::string& path, std::int64_t count)
    {
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::ReadOnly);
        return sumOfBytes(count, [&file](char& byte) { return file.read(&byte, 1) == 1; });
    }
    static std::int64_t describe(const std::string& path)
    {
        const QFileInfo info(QString::fromStdString(path));
        return std::int64_t(info.isDir()) + info.isFile() + info.isSymLink() + info.isHidden() + info.exists()
            + info.size();
    }
};

struct SSysReader {
    static std::int64_t readWhole(const std::string& path, char* buffer, std::int64_t size)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::int64_t total = 0;
        while (total < size) {
            const ssize_t n = ::read(fd, buffer + total, std::size_t(size - total));
            if (n <= 0)
                break;
            total += n;
        }
        ::close(fd);
        return total;
    }
    static std::int64_t readBytes(const std::string& path, std::int64_t count)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const std::int64_t sum = sumOfBytes(count, [fd](char& byte) { return ::read(fd, &byte, 1) == 1; });
        ::close(fd);
        return sum;
    }
    static std::int64_t describe(const std::string& path)
    {
        struct stat status { };
        if (::lstat(path.c_str(), &status) != 0)
            return 0;
        return std::int64_t(status.st_mode) + status.st_size;
    }
};

// The SDK's own copy, the steps a rename takes where it cannot move a file: blocks from one CVxFile
// to another.
bool copyWithVx(const std::string& source, const std::string& target)
{
    CVxFile from(CVxString::fromUtf8(source.c_str()));
    CVxFile to(CVxString::fromUtf8(target.c_str()));
    if (!from.open(CVxIODevice::ReadOnly) || !to.open(CVxIODevice::WriteOnly | CVxIODevice::Truncate))
        return false;
    char block[kCopyBlock];
    std::int64_t n = 0;
    while ((n = from.read(block, kCopyBlock)) > 0) {
        if (to.write(block, n) != n)
            return false;
    }
    to.close();
    return n == 0 && to.error() == CVxFileDevice::NoError;
}

bool copyWithCp(const std::string& source, const std::string& target)
{
    return runBenchCommand({ "cp", source, target });
}

template <typename Reader> void BM_FileWholeRead(benchmark::State& state)
{
    CBenchFiles& files = CBenchFiles::instance();
    const std::string& path = files.largeFile();
    const std::int64_t size = files.largeFileSize();
    char* buffer = files.wholeFileBuffer();
    for (auto _ : state) {
        if (Reader::readWhole(path, buffer, size) != size)
            state.SkipWithError("short read");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * size);
}

template <typename Reader> void BM_FileByteReads(benchmark::State& state)
{
    const std::string& path = CBenchFiles::instance().largeFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(Reader::readBytes(path, kByteReadSize));
    state.SetBytesProcessed(state.iterations() * kByteReadSize);
}

template <typename Reader> void BM_FileListingQueries(benchmark::State& state)
{
    const std::vector<std::string>& paths = CBenchFiles::instance().listedFiles();
    for (auto _ : state) {
        for (const std::string& path : paths)
            benchmark::DoNotOptimize(Reader::describe(path));
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(paths.size()));
}

// Wall time: cp works in a process of its own.
template <bool (*copy)(const std::string&, const std::string&)> void BM_FileCopy(benchmark::State& state)
{
    CBenchFiles& files = CBenchFiles::instance();
    const std::string& source = files.copySource();
    const std::string target = files.copyTarget();
    for (auto _ : state) {
        // Each copy makes a new file; the last one goes before its pages are written back, so that
        // no copy waits for another's write-back.
        state.PauseTiming();
        ::unlink(target.c_str());
        state.ResumeTiming();
        if (!copy(source, target))
            state.SkipWithError("the copy failed");
    }
    ::unlink(target.c_str());
    state.SetBytesProcessed(state.iterations() * kCopiedFileSize);
}

#define VX_FILE_BENCHMARK(name, unit, minTime)                                                                         \
    BENCHMARK_TEMPLATE(name, SVxReader)->Name(#name "/Vx")->Unit(unit)->MinTime(minTime);                              \
    BENCHMARK_TEMPLATE(name, SQtReader)->Name(#name "/Qt")->Unit(unit)->MinTime(minTime);                              \
    BENCHMARK_TEMPLATE(name, SSysReader)->Name(#name "/Sys")->Unit(unit)->MinTime(minTime)

// Whole reads of a file the page cache holds are bound by memory bandwidth: a longer run evens out
// their noise.
VX_FILE_BENCHMARK(BM_FileWholeRead, benchmark::kMillisecond, 3.0);
VX_FILE_BENCHMARK(BM_FileByteReads, benchmark::kMillisecond, 0.5);
VX_FILE_BENCHMARK(BM_FileListingQueries, benchmark::kMicrosecond, 0.5);
BENCHMARK_TEMPLATE(BM_FileCopy, copyWithVx)->Name("BM_FileCopy/Vx")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_FileCopy, copyWithCp)->Name("BM_FileCopy/cp")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
