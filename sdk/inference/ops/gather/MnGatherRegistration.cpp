#include "CMnCpuGather.h"
#include "CMnCpuGatherV2.h"
#include "NetModel_generated.h"

// Registered before main: nothing refers to this file, so it is linked as an object into every
// program that links the library.
namespace {

const struct SGatherRegistration {
    SGatherRegistration()
    {
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::Gather), std::make_unique<CMnCpuGatherCreator>());
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::GatherV2), std::make_unique<CMnCpuGatherV2Creator>());
    }
} kGatherRegistration;

} // namespace
