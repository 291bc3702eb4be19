#include "CMnCpuPool.h"
#include "NetModel_generated.h"

// The pooling creator, registered before main: nothing refers to this file, so it is linked as an
// object into every program that links the library.
namespace {

const struct SPoolRegistration {
    SPoolRegistration()
    {
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::Pooling), std::make_unique<CMnCpuPoolCreator>());
    }
} kPoolRegistration;

} // namespace
