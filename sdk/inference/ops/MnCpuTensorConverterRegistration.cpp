#include "CMnCpuTensorConverter.h"
#include "NetModel_generated.h"

// The converter's creator, registered before main: nothing refers to this file, so it is linked as
// an object into every program that links the library.
namespace {

const struct STensorConverterRegistration {
    STensorConverterRegistration()
    {
        CMnCpuBackend::addCreator(
            static_cast<int>(MnNet::OpType::ConvertTensor), std::make_unique<CMnCpuTensorConverterFactory>());
    }
} kRegistration;

} // namespace
