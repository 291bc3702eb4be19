#include "CMnCpuFill.h"
#include "CMnCpuRank.h"
#include "CMnCpuScatterNd.h"
#include "NetModel_generated.h"

// Registered before main: nothing refers to this file, so it is linked as an object into every
// program that links the library.
namespace {

const struct SMiscRegistration {
    SMiscRegistration()
    {
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::Rank), std::make_unique<CMnCpuRankCreator>());
        CMnCpuBackend::addCreator(
            static_cast<int>(MnNet::OpType::ScatterNd), std::make_unique<CMnCpuScatterNdCreator>());
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::Fill), std::make_unique<CMnCpuFillCreator>());
    }
} kMiscRegistration;

} // namespace
