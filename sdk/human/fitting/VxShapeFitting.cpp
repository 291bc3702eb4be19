#include "VxShapeFitting.h"

#include "VxPdmViewCoordinates.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_set>

namespace {

// Keeps only the states of the given ids.
template <typename Items> void eraseStatesOutside(CVxPointDistributionModel& model, const Items& items, int count)
{
    std::unordered_set<int> ids;
    for (int i = 0; i < count; ++i)
        ids.insert(items[std::size_t(i)].id);
    auto& states = model.faceStates();
    for (auto it = states.begin(); it != states.end();)
        it = ids.count(it->first) ? std::next(it) : states.erase(it);
}

// The state of an id, inserted fresh on first sight; only the lookup runs under the lock.
SVxPdmFaceState& lockedState(CVxPointDistributionModel& model, std::mutex& mutex, int id)
{
    const std::lock_guard<std::mutex> lock(mutex);
    return model.faceStates()[id];
}

struct SShapeFitTask {
    CVxPointDistributionModel& model;
    std::vector<SVxShapeFitItem>& items;
    const std::array<unsigned, 2>& imageSize;
    const SVxPdmFitOptions& options;
    std::mutex mutex;

    static void run(void* userData, int index, int count)
    {
        auto& task = *static_cast<SShapeFitTask*>(userData);
        const auto [first, last] = VxShapeFitChunk(int(task.items.size()), index, count);
        for (int i = first; i < last; ++i) {
            SVxShapeFitItem& item = task.items[std::size_t(i)];
            SVxPdmFaceState& state = lockedState(task.model, task.mutex, item.id);
            item.vertices.clear();
            task.model.fitFace(item.vertices, item.translation, item.rotation, state, item.points, item.weights,
                item.startAngles, task.imageSize, task.options);
            // Here, while the thread that wrote the vertices holds them in its cache.
            toViewCoordinates(item.vertices, item.translation, item.rotation);
        }
    }
};

struct SShapeBatchTask {
    CVxPointDistributionModel& model;
    std::vector<SVxShapeBatchResult>& results;
    const std::vector<SVxShapeBatchItem>& inputs;
    int count;
    const std::array<unsigned, 2>& imageSize;
    SVxPdmFitOptions options;
    std::mutex mutex;

    static void run(void* userData, int index, int threads)
    {
        auto& task = *static_cast<SShapeBatchTask*>(userData);
        const auto [first, last] = VxShapeFitChunk(task.count, index, threads);
        for (int i = first; i < last; ++i) {
            const SVxShapeBatchItem& input = task.inputs[std::size_t(i)];
            if (int(input.points.size()) != 2 * task.model.pointCount())
                continue;
            SVxShapeBatchResult result;
            result.id = input.id;
            SVxPdmFaceState& state = lockedState(task.model, task.mutex, input.id);
            task.model.fitFace(result.vertices, result.translation, result.rotation, state, input.points,
                input.weights, { 0, 0, 0 }, task.imageSize, task.options);
            toViewCoordinates(result.vertices, result.translation, result.rotation);
            const std::lock_guard<std::mutex> lock(task.mutex);
            task.results.push_back(std::move(result));
        }
    }
};

} // namespace

std::pair<int, int> VxShapeFitChunk(int itemCount, int index, int count)
{
    const int chunk = int(std::ceil(float(itemCount) / float(count)));
    return { std::min(index * chunk, itemCount), std::min((index + 1) * chunk, itemCount) };
}

void fitShapesParallel(CVxPointDistributionModel& model, std::vector<SVxShapeFitItem>& items,
    const std::array<unsigned, 2>& imageSize, const SVxPdmFitOptions& options, int threadCount)
{
    CVxParallelRunner& runner = model.ensureParallelRunner(threadCount);
    if (items.empty()) {
        model.resetTracking();
        return;
    }
    eraseStatesOutside(model, items, int(items.size()));
    model.cacheExtents();
    SShapeFitTask task { model, items, imageSize, options, {} };
    runner.run(&SShapeFitTask::run, &task);
}

void fitShapeBatchParallel(CVxPointDistributionModel& model, std::vector<SVxShapeBatchResult>& results,
    const std::vector<SVxShapeBatchItem>& inputs, int count, const std::array<unsigned, 2>& imageSize,
    float verticalFov, bool video, int threadCount)
{
    CVxParallelRunner& runner = model.ensureParallelRunner(threadCount);
    results.clear();
    count = std::min(count, int(inputs.size()));
    if (count <= 0) {
        model.resetTracking();
        return;
    }
    eraseStatesOutside(model, inputs, count);
    model.cacheExtents();
    SVxPdmFitOptions options;
    options.video = video;
    options.smoothThreshold = 0;
    options.verticalFov = verticalFov;
    SShapeBatchTask task { model, results, inputs, count, imageSize, options, {} };
    runner.run(&SShapeBatchTask::run, &task);
}
