#include "CMnSizeComputerSuite.h"
#include "CMnTensorConvertSizeComputer.h"
#include "NetModel_generated.h"

// The shape rules, registered before main: nothing refers to this file, so it is linked as an object
// into every program that links the library.
namespace {

const struct SShapeRuleRegistrations {
    SShapeRuleRegistrations()
    {
        CMnSizeComputerSuite::insert(
            std::make_unique<CMnTensorConvertSizeComputer>(), static_cast<int>(MnNet::OpType::ConvertTensor));
    }
} kRegistrations;

} // namespace
