// The inference engine's core beside the libraries it is measured against, meant to run pinned to
// two cores (taskset -c A,B):
// - acceptance of a 2,000-op model beside FlatBuffers' verifier alone, with the same limits;
// - a task of two tiny shares on a spinning pool of two workers beside TBB's parallel_for on two
//   threads (wall time). Both callers mostly run both shares themselves: the pool's caller takes
//   back the share its worker has not taken yet, TBB's worker comes too late to steal a range;
// - the layout conversion of a 1x64x112x112 float tensor from NCHW to NC4HW4 beside oneDNN's reorder
//   to nChw4c, both on one thread.
#include "CMnCpuTensorConverter.h"
#include "CMnKernels.h"
#include "CMnTensor.h"
#include "CMnThreadPool.h"
#include "MnModelAcceptance.h"
#include "NetBuilder.h"

#include <benchmark/benchmark.h>
#include <oneapi/dnnl/dnnl.hpp>
#include <omp.h>
#include <pthread.h>
#include <sched.h>
#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr int kModelOps = 2000;
constexpr int kShares = 2;
const std::vector<int> kConvertShape { 1, 64, 112, 112 };

// An Input op and a chain of ConvertTensor ops, each with its parameter table, name and tensors.
std::vector<std::uint8_t> chainModel()
{
    NetBuilder builder;
    builder.input("t0", { 1, 3, 224, 224 }, MnNet::DataType::DT_FLOAT, MnNet::MnNetDataFormat::NCHW);
    for (int i = 1; i < kModelOps; ++i) {
        const bool packs = i % 2 == 1;
        builder.convertTensor("t" + std::to_string(i - 1), "t" + std::to_string(i),
            packs ? MnNet::MnNetDataFormat::NCHW : MnNet::MnNetDataFormat::NC4HW4,
            packs ? MnNet::MnNetDataFormat::NC4HW4 : MnNet::MnNetDataFormat::NCHW);
    }
    return builder.outputs({ "t" + std::to_string(kModelOps - 1) }).finish();
}

void EngineModelAcceptanceMn(benchmark::State& state)
{
    const std::vector<std::uint8_t> model = chainModel();
    for (auto _ : state)
        benchmark::DoNotOptimize(acceptModelBuffer(model.data(), model.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * model.size()));
}

void EngineModelAcceptanceVerifier(benchmark::State& state)
{
    const std::vector<std::uint8_t> model = chainModel();
    flatbuffers::Verifier::Options options;
    options.max_depth = 64;
    options.max_tables = 1000000;
    options.check_alignment = true;
    for (auto _ : state) {
        flatbuffers::Verifier verifier(model.data(), model.size(), options);
        benchmark::DoNotOptimize(MnNet::VerifyNetBuffer(verifier));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * model.size()));
}

// One counter a share, each on a cache line of its own so that the shares do not share a line.
struct alignas(64) SShareCounter {
    long value = 0;
};

void tinyWork(std::array<SShareCounter, kShares>& counters, int share)
{
    benchmark::DoNotOptimize(counters[static_cast<std::size_t>(share)].value += share + 1);
}

// Keeps the calling thread on the lowest processor the process may use while it lives, away from
// the highest, where a pinned pool puts its worker; the mask it found is restored at the end.
class CCallerOnLowestProcessor {
public:
    CCallerOnLowestProcessor()
    {
        CPU_ZERO(&m_allowed);
        pthread_getaffinity_np(pthread_self(), sizeof m_allowed, &m_allowed);
        cpu_set_t lowest;
        CPU_ZERO(&lowest);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &m_allowed)) {
                CPU_SET(cpu, &lowest);
                break;
            }
        }
        pthread_setaffinity_np(pthread_self(), sizeof lowest, &lowest);
    }
    ~CCallerOnLowestProcessor() { pthread_setaffinity_np(pthread_self(), sizeof m_allowed, &m_allowed); }
    CCallerOnLowestProcessor(const CCallerOnLowestProcessor&) = delete;
    CCallerOnLowestProcessor& operator=(const CCallerOnLowestProcessor&) = delete;

private:
    cpu_set_t m_allowed;
};

void EnginePoolTinyTaskMn(benchmark::State& state)
{
    // The pool reads the process's processors from the caller's mask: it comes first.
    CMnThreadPool pool(kShares, CMnThreadPool::Pinned);
    const CCallerOnLowestProcessor caller;
    pool.activate();
    std::array<SShareCounter, kShares> counters;
    for (auto _ : state)
        pool.runTask({ [&counters](int share) { tinyWork(counters, share); }, kShares });
    pool.deactivate();
}

void EnginePoolTinyTaskTbb(benchmark::State& state)
{
    const CCallerOnLowestProcessor caller;
    const tbb::global_control threads(tbb::global_control::max_allowed_parallelism, kShares);
    std::array<SShareCounter, kShares> counters;
    for (auto _ : state) {
        tbb::parallel_for(
            tbb::blocked_range<int>(0, kShares, 1),
            [&counters](const tbb::blocked_range<int>& shares) {
                for (int share = shares.begin(); share != shares.end(); ++share)
                    tinyWork(counters, share);
            },
            tbb::simple_partitioner());
    }
}

void EngineConvertToNc4hw4Mn(benchmark::State& state)
{
    CMnKernels::initTables();
    const CMnRefPtr<CMnTensor> source(
        CMnTensor::create(kConvertShape, CMnElementType(), nullptr, CMnDimensionFormat::NCHW));
    const CMnRefPtr<CMnTensor> destination(new CMnTensor(*source, CMnDimensionFormat::NC4HW4, true));
    for (auto _ : state) {
        CMnCpuTensorConverter::Convert(*source, *destination, *CMnKernels::floatTable());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * source->size());
}

void EngineConvertToNc4hw4OneDnn(benchmark::State& state)
{
    // Debian's oneDNN threads through OpenMP, which would take every core the process may use.
    omp_set_num_threads(1);
    const dnnl::engine engine(dnnl::engine::kind::cpu, 0);
    dnnl::stream stream(engine);
    const dnnl::memory::dims dims(kConvertShape.begin(), kConvertShape.end());
    dnnl::memory source({ dims, dnnl::memory::data_type::f32, dnnl::memory::format_tag::nchw }, engine);
    dnnl::memory destination({ dims, dnnl::memory::data_type::f32, dnnl::memory::format_tag::nChw4c }, engine);
    dnnl::reorder reorder(source, destination);
    for (auto _ : state) {
        reorder.execute(stream, source, destination);
        stream.wait();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.get_desc().get_size()));
}

} // namespace

BENCHMARK(EngineModelAcceptanceMn)->Name("EngineModelAcceptance/Mn")->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineModelAcceptanceVerifier)->Name("EngineModelAcceptance/Verifier")->Unit(benchmark::kMicrosecond);
BENCHMARK(EnginePoolTinyTaskMn)->Name("EnginePoolTinyTask/Mn")->UseRealTime();
BENCHMARK(EnginePoolTinyTaskTbb)->Name("EnginePoolTinyTask/TBB")->UseRealTime();
BENCHMARK(EngineConvertToNc4hw4Mn)->Name("EngineConvertToNc4hw4/Mn")->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineConvertToNc4hw4OneDnn)->Name("EngineConvertToNc4hw4/oneDNN")->Unit(benchmark::kMicrosecond);
