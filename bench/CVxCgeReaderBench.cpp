// A CGE file of 100 frames of 100,000 vertices (positions and normals) read frame by frame through
// the reader beside plain pread calls of the same blocks into buffers of their size. The file is
// written once and read from the page cache by both sides.
#include "CVxCgeReader.h"
#include "VxBenchFigures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t kCgeFrames = 100;
constexpr std::uint32_t kCgeVertices = 100000;

struct SCgeBenchFile {
    QTemporaryDir folder;
    QString path;
    std::vector<SVxCgeFrameInfo> frames;
};

template <typename T> void cgeBenchAppend(QByteArray* file, T value)
{
    file->append(reinterpret_cast<const char*>(&value), sizeof value);
}

const SCgeBenchFile& cgeBenchFile()
{
    static SCgeBenchFile made;
    static const bool written = [] {
        made.path = QDir(made.folder.path()).filePath("frames.cge");
        const std::uint64_t tableEnd = 24 + 140 * kCgeFrames;
        const std::uint64_t block = std::uint64_t(kCgeVertices) * 12;
        QByteArray head(".CGE");
        cgeBenchAppend<std::uint32_t>(&head, 1);
        cgeBenchAppend<std::uint32_t>(&head, 24);
        cgeBenchAppend<std::uint32_t>(&head, kCgeFrames);
        cgeBenchAppend<std::uint64_t>(&head, 24);
        for (std::uint32_t frame = 0; frame < kCgeFrames; ++frame) {
            QByteArray record(140, '\0');
            const std::uint32_t counts[4] = { 8, kCgeVertices, 0, 2 };
            const std::uint64_t offsets[3] = { tableEnd + 2 * block * frame, 0, tableEnd + 2 * block * frame + block };
            std::memcpy(record.data(), counts, sizeof counts);
            std::memcpy(record.data() + 16, offsets, sizeof offsets);
            head += record;
        }
        QFile file(made.path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(head);
        std::vector<float> values(kCgeVertices * 3);
        for (std::uint32_t frame = 0; frame < kCgeFrames; ++frame) {
            for (std::size_t i = 0; i < values.size(); ++i)
                values[i] = float(frame) + float(i) * 0.001f;
            file.write(reinterpret_cast<const char*>(values.data()), qint64(block));
            file.write(reinterpret_cast<const char*>(values.data()), qint64(block));
        }
        CVxCgeReader reader(CVxString::fromUtf8(made.path.toUtf8()));
        reader.frameIndexTable(&made.frames);
        return true;
    }();
    (void)written;
    return made;
}

void BM_CgeReadFrames_Vx(benchmark::State& state)
{
    const SCgeBenchFile& file = cgeBenchFile();
    const CVxString path = CVxString::fromUtf8(file.path.toUtf8());
    const CBenchClock clock;
    for (auto _ : state) {
        CVxCgeReader reader(path);
        std::int64_t bytes = 0;
        for (std::uint32_t frame = 0; frame < kCgeFrames; ++frame) {
            CVxByteArray positions, coordinates, normals, indices;
            if (!reader.readFrame(frame, &positions, &coordinates, &normals, &indices))
                state.SkipWithError("a frame was not read");
            bytes += positions.size() + normals.size();
            benchmark::DoNotOptimize(positions.constData());
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kCgeFrames) * kCgeVertices * 24);
    benchRecordFigure("cge-frames-vx", clock.wallSeconds() / double(state.iterations()));
}

void BM_CgeReadFrames_Pread(benchmark::State& state)
{
    const SCgeBenchFile& file = cgeBenchFile();
    const QByteArray path = file.path.toLocal8Bit();
    const CBenchClock clock;
    for (auto _ : state) {
        const int descriptor = ::open(path.constData(), O_RDONLY);
        std::int64_t bytes = 0;
        for (const SVxCgeFrameInfo& frame : file.frames) {
            const std::size_t size = std::size_t(frame.vertexCount) * 12;
            // Left uninitialised, as the reader's arrays are before their read.
            const std::unique_ptr<char[]> positions(new char[size]);
            const std::unique_ptr<char[]> normals(new char[size]);
            bytes += ::pread(descriptor, positions.get(), size, off_t(frame.positionOffset));
            bytes += ::pread(descriptor, normals.get(), size, off_t(frame.normalOffset));
            benchmark::DoNotOptimize(positions.get());
        }
        ::close(descriptor);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kCgeFrames) * kCgeVertices * 24);
    benchRecordFigure("cge-frames-pread", clock.wallSeconds() / double(state.iterations()));
    benchReportRatio(state, "vx/pread", "cge-frames-vx", "cge-frames-pread");
}

} // namespace

BENCHMARK(BM_CgeReadFrames_Vx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgeReadFrames_Pread)->Unit(benchmark::kMillisecond);
