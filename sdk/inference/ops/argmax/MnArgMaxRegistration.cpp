#include "CMnCpuArgMax.h"
#include "CMnCpuNonMaxSuppressionV2.h"
#include "NetModel_generated.h"

// Registered before main: nothing refers to this file, so it is linked as an object into every
// program that links the library.
namespace {

const struct SSelectionRegistration {
    SSelectionRegistration()
    {
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::ArgMax), std::make_unique<CMnCpuArgMaxCreator>());
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::ArgMin), std::make_unique<CMnCpuArgMaxCreator>());
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::NonMaxSuppressionV2),
            std::make_unique<CMnCpuNonMaxSuppressionV2Creator>());
    }
} kSelectionRegistration;

} // namespace
