#include "CMnReduction_p.h"
#include "NetModel_generated.h"

// Registered before main: nothing refers to this file, so it is linked as an object into every
// program that links the library.
namespace {

const struct SReductionRegistration {
    SReductionRegistration()
    {
        CMnCpuBackend::addCreator(
            static_cast<int>(MnNet::OpType::Reduction), std::make_unique<CMnCpuReductionCreator>());
    }
} kReductionRegistration;

} // namespace
