// Integer property reads as a plug-in makes them: getIntProperty of the host's property suite on a
// parameter descriptor's own value (direct) and on a parameter instance's value that the suite
// follows to the descriptor (linked), beside a QHash under a QReadWriteLock holding the same
// values, inline and behind a call of the suite's form. Each iteration is 10^6 reads; the
// Threads(2) rows read from two threads at once.
#include "CPluxHost.h"
#include "CPluxParameterSetInstance.h"
#include "VxPluxHostSuites.h"

#include <QHash>
#include <QReadWriteLock>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPluxBenchReads = 1000000;

// One filter descriptor with an integer parameter whose default is 7, and an instance of it.
struct SPluxBenchEffect {
    SPluxBenchEffect()
    {
        CPluxParameterDescriptor* gain = descriptor->parameterSet()->defineParameter("gain", kPluxParamInteger);
        pluxSetIntProperty(gain->properties()->handle(), kPluxPropParamDefault, 0, 7);
        instance.reset(new CPluxParameterSetInstance(descriptor->parameterSet(), nullptr));
        direct = gain->properties()->handle();
        linked = instance->parameterByName(CVxByteArray("gain"))->properties()->handle();
    }

    CVxRefPtr<CPluxHost> host { new CPluxHost };
    CVxRefPtr<CPluxVideoEffectDescriptor> descriptor { new CPluxVideoEffectDescriptor(nullptr, CVxString()) };
    CVxRefPtr<CPluxParameterSetInstance> instance;
    PluxPropertySetHandle direct = nullptr;
    PluxPropertySetHandle linked = nullptr;
};

SPluxBenchEffect& pluxBenchEffect()
{
    static SPluxBenchEffect effect;
    return effect;
}

// The peer: the same ids and values in a hash behind a read-write lock.
struct SPluxBenchPeer {
    SPluxBenchPeer()
    {
        values.insert(kPluxPropObjectType, kPluxObjectParameterDescriptor);
        values.insert(kPluxPropParamType, kPluxParamInteger);
        values.insert(kPluxPropParamDefault, 7);
    }
    int read(int id) const
    {
        QReadLocker locker(&lock);
        return values.value(id);
    }

    mutable QReadWriteLock lock;
    QHash<int, int> values;
};

void pluxBenchReads(benchmark::State& state, PluxPropertySetHandle set)
{
    for (auto _ : state) {
        std::int32_t sum = 0;
        for (int read = 0; read < kPluxBenchReads; ++read) {
            std::int32_t value = 0;
            pluxGetIntProperty(set, kPluxPropParamDefault, 0, &value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPluxBenchReads);
}

void BM_PluxGetIntProperty_Direct(benchmark::State& state)
{
    pluxBenchReads(state, pluxBenchEffect().direct);
}

void BM_PluxGetIntProperty_Linked(benchmark::State& state)
{
    pluxBenchReads(state, pluxBenchEffect().linked);
}

const SPluxBenchPeer& pluxBenchPeer()
{
    static const SPluxBenchPeer peer;
    return peer;
}

void BM_PluxGetIntProperty_QHash(benchmark::State& state)
{
    const SPluxBenchPeer& peer = pluxBenchPeer();
    for (auto _ : state) {
        std::int32_t sum = 0;
        for (int read = 0; read < kPluxBenchReads; ++read)
            sum += peer.read(kPluxPropParamDefault);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPluxBenchReads);
}

// The peer's read in the form every plug-in read takes: a call out of line that checks its
// arguments, returns a code and writes the value through a pointer. Beside the QHash row it shows
// what the suite's call costs apart from the look-up.
[[gnu::noipa]] std::int32_t pluxBenchPeerGet(
    const SPluxBenchPeer* peer, std::int32_t id, std::int32_t index, std::int32_t* value)
{
    if (!peer || !value || id < 0 || index != 0)
        return kPluxResultBadArgument;
    *value = peer->read(id);
    return kPluxResultOk;
}

void BM_PluxGetIntProperty_QHashCalled(benchmark::State& state)
{
    const SPluxBenchPeer& peer = pluxBenchPeer();
    for (auto _ : state) {
        std::int32_t sum = 0;
        for (int read = 0; read < kPluxBenchReads; ++read) {
            std::int32_t value = 0;
            pluxBenchPeerGet(&peer, kPluxPropParamDefault, 0, &value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPluxBenchReads);
}

} // namespace

BENCHMARK(BM_PluxGetIntProperty_Direct)->Name("BM_PluxGetIntProperty/Direct/Vx")->Threads(1)->Threads(2)->UseRealTime();
BENCHMARK(BM_PluxGetIntProperty_Linked)->Name("BM_PluxGetIntProperty/Linked/Vx")->Threads(1)->Threads(2)->UseRealTime();
BENCHMARK(BM_PluxGetIntProperty_QHash)->Name("BM_PluxGetIntProperty/Qt")->Threads(1)->Threads(2)->UseRealTime();
BENCHMARK(BM_PluxGetIntProperty_QHashCalled)->Name("BM_PluxGetIntProperty/QtCalled")->Threads(1)->UseRealTime();
