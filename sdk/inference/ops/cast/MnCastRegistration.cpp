#include "CMnCpuCastCreator.h"
#include "NetModel_generated.h"

// Registered before main: nothing refers to this file, so it is linked as an object into every
// program that links the library.
namespace {

const struct SCastRegistration {
    SCastRegistration()
    {
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::Cast), std::make_unique<CMnCpuCastCreator>());
    }
} kCastRegistration;

} // namespace
