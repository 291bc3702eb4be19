#pragma once

#include "CMnErrorCode.h"
#include "CMnInterpreter.h"
#include "CMnSchedule.h"
#include "CMnSession.h"
#include "CMnTensor.h"
#include "LogCapture.h"
#include "TestElementTypes.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Model bytes in a buffer of their own, handed to the interpreter through their holder.
struct SNetModel {
    std::vector<std::uint8_t> bytes;
};

inline CMnRefPtr<CMnInterpreter> interpreterOf(SNetModel& model)
{
    return CMnRefPtr<CMnInterpreter>(CMnInterpreter::createFromModel(
        &model, [](void* handle) -> const void* { return static_cast<SNetModel*>(handle)->bytes.data(); },
        [](void* handle) -> std::uint64_t { return static_cast<SNetModel*>(handle)->bytes.size(); }, [](void*) {}));
}

// A net with one input "data" run once, its data given and its output (by default "out") read in
// NCHW.
template <typename T> struct SNetRun {
    CMnErrorCode code = CMnErrorCode::NoError;
    std::string log;
    std::vector<int> shape;
    std::vector<T> values;
};

template <typename T> constexpr CMnElementType netElementType()
{
    return sizeof(T) == 1 ? kInt8 : kFloat;
}

// The engine's log goes where it goes: runNet captures it.
template <typename T>
SNetRun<T> runNetUncaptured(const std::vector<std::uint8_t>& bytes, const std::vector<int>& dims,
    const std::vector<T>& values, int threads, const std::string& outputName = "out")
{
    SNetRun<T> run;
    run.code = CMnErrorCode::InvalidValue;
    CMnRefPtr<CMnInterpreter> interpreter(CMnInterpreter::createFromModel(
        const_cast<std::uint8_t*>(bytes.data()), [](void* handle) -> const void* { return handle; },
        [size = bytes.size()](void*) -> std::uint64_t { return size; }, [](void*) {}));
    if (!interpreter)
        return run;
    CMnScheduleConfig config;
    config.numThread = threads;
    CMnRefPtr<CMnSession> session(interpreter->createSession(config));
    if (!session)
        return run;
    CMnTensor* input = session->getInput("data");
    CMnRefPtr<CMnTensor> host(CMnTensor::create(dims, netElementType<T>(), nullptr, CMnDimensionFormat::NCHW));
    std::memcpy(host->host(), values.data(), values.size() * sizeof(T));
    if (!input || !input->copyFromHostTensor(*host))
        return run;
    run.code = session->run();
    CMnTensor* output = session->getOutput(outputName.c_str());
    if (run.code != CMnErrorCode::NoError || !output)
        return run;
    CMnRefPtr<CMnTensor> result(new CMnTensor(*output, CMnDimensionFormat::NCHW, true));
    if (!output->copyToHostTensor(*result))
        return run;
    run.shape = result->shape();
    run.values.assign(result->host<T>(), result->host<T>() + result->elementCount());
    return run;
}

// The same run with the engine's log captured into the result.
template <typename T>
SNetRun<T> runNet(const std::vector<std::uint8_t>& bytes, const std::vector<int>& dims, const std::vector<T>& values,
    int threads)
{
    SNetRun<T> run;
    const std::string log = engineLogOf([&] { run = runNetUncaptured(bytes, dims, values, threads); });
    run.log = log;
    return run;
}
