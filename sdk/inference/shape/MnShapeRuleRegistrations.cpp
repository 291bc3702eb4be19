/*
 * Fills the table of shape rules that CMnSizeComputerSuite keeps per op type. A single constant
 * object at namespace scope does the work in its constructor, calling add once for each op type.
 * Supporting another op means including its rule's header and adding one line to that constructor.
 */
#include "CMnArgMaxSizeComputer.h"
#include "CMnBatchToSpaceNDSizeComputer.h"
#include "CMnBinarySizeComputer.h"
#include "CMnCastSizeComputer.h"
#include "CMnConcatSizeComputer.h"
#include "CMnConstSizeComputer.h"
#include "CMnConvolutionSizeComputer.h"
#include "CMnFillSizeComputer.h"
#include "CMnGatherSizeComputer.h"
#include "CMnGatherV2SizeComputer.h"
#include "CMnInterpSizeComputer.h"
#include "CMnMatMulSizeComputer.h"
#include "CMnNonMaxSuppressionV2SizeComputer.h"
#include "CMnPaddingSizeComputer.h"
#include "CMnPermuteSizeComputer.h"
#include "CMnPoolSizeComputer.h"
#include "CMnRankSizeComputer.h"
#include "CMnReductionSizeComputer.h"
#include "CMnReshapeSizeComputer.h"
#include "CMnResizeSizeComputer.h"
#include "CMnScatterNdSizeComputer.h"
#include "CMnShapeSizeComputer.h"
#include "CMnSizeComputerSuite.h"
#include "CMnSliceSizeComputer.h"
#include "CMnSpaceToBatchNDSizeComputer.h"
#include "CMnSqueezeSizeComputer.h"
#include "CMnStridedSliceComputer.h"
#include "CMnTensorConvertSizeComputer.h"
#include "CMnTransposeSizeComputer.h"
#include "CMnUnSqueezeSizeComputer.h"
#include "NetModel_generated.h"

// The shape rules, registered before main: nothing refers to this file, so it is linked as an object
// into every program that links the library.
namespace {

// Creates a new rule object for every call, so a class listed under several op types has a
// separate instance for each. The type goes to insert and not to the rule's constructor, so those
// instances all start out alike.
template <typename Rule> void add(MnNet::OpType type)
{
    CMnSizeComputerSuite::insert(std::make_unique<Rule>(), static_cast<int>(type));
}

// The object exists for the side effect of its constructor. C++ does not fix the order in which
// namespace-scope objects of different source files are constructed, so insert may run before such
// objects elsewhere are ready.
const struct SShapeRuleRegistrations {
    // Each op type appears once in this list, so no entry competes with another for the same type.
    SShapeRuleRegistrations()
    {
        add<CMnTensorConvertSizeComputer>(MnNet::OpType::ConvertTensor);
        add<CMnShapeSizeComputer>(MnNet::OpType::Shape);
        add<CMnRankSizeComputer>(MnNet::OpType::Rank);
        add<CMnTransposeSizeComputer>(MnNet::OpType::Transpose);
        add<CMnGatherSizeComputer>(MnNet::OpType::Gather);
        add<CMnGatherV2SizeComputer>(MnNet::OpType::GatherV2);
        add<CMnFillSizeComputer>(MnNet::OpType::Fill);
        add<CMnPaddingSizeComputer>(MnNet::OpType::Padding);
        add<CMnNonMaxSuppressionV2SizeComputer>(MnNet::OpType::NonMaxSuppressionV2);
        add<CMnScatterNdSizeComputer>(MnNet::OpType::ScatterNd);
        add<CMnSqueezeSizeComputer>(MnNet::OpType::Squeeze);
        add<CMnUnSqueezeSizeComputer>(MnNet::OpType::Unsqueeze);
        add<CMnPermuteSizeComputer>(MnNet::OpType::Permute);
        add<CMnReshapeSizeComputer>(MnNet::OpType::Reshape);
        add<CMnBinarySizeComputer>(MnNet::OpType::BinaryOp);
        // ArgMax and ArgMin share one rule class, so a change to it affects the shapes of both.
        add<CMnArgMaxSizeComputer>(MnNet::OpType::ArgMax);
        add<CMnArgMaxSizeComputer>(MnNet::OpType::ArgMin);
        // Three op types use the cast rule; a change made for one of them has to suit the other
        // two.
        add<CMnCastSizeComputer>(MnNet::OpType::Cast);
        add<CMnCastSizeComputer>(MnNet::OpType::Int8ToFloat);
        add<CMnCastSizeComputer>(MnNet::OpType::FloatToInt8);
        add<CMnConstSizeComputer>(MnNet::OpType::Const);
        add<CMnConstSizeComputer>(MnNet::OpType::TrainableParam);
        add<CMnConcatSizeComputer>(MnNet::OpType::Concat);
        add<CMnConcatSizeComputer>(MnNet::OpType::QuantizedConcat);
        add<CMnMatMulSizeComputer>(MnNet::OpType::MatMul);
        add<CMnSliceSizeComputer>(MnNet::OpType::Slice);
        add<CMnReductionSizeComputer>(MnNet::OpType::Reduction);
        // The float and int8 convolutions, depthwise or not, all go through one class, so its rule
        // has to cope with the parameters of all four op types.
        add<CMnConvolutionSizeComputer>(MnNet::OpType::Convolution);
        add<CMnConvolutionSizeComputer>(MnNet::OpType::ConvolutionDepthwise);
        add<CMnConvolutionSizeComputer>(MnNet::OpType::ConvInt8);
        add<CMnConvolutionSizeComputer>(MnNet::OpType::DepthwiseConvInt8);
        // No include above is named after this class; its declaration arrives through one of the
        // other headers, which has to be kept in mind when trimming the list.
        add<CMnDilation2DSizeComputer>(MnNet::OpType::Dilation2D);
        add<CMnPoolSizeComputer>(MnNet::OpType::Pooling);
        add<CMnPoolSizeComputer>(MnNet::OpType::PoolInt8);
        add<CMnInterpSizeComputer>(MnNet::OpType::Interp);
        add<CMnResizeSizeComputer>(MnNet::OpType::Resize);
        add<CMnBatchToSpaceNDSizeComputer>(MnNet::OpType::BatchToSpaceND);
        add<CMnSpaceToBatchNDSizeComputer>(MnNet::OpType::SpaceToBatchND);
        add<CMnStridedSliceComputer>(MnNet::OpType::StridedSlice);
    }
} kRegistrations;

} // namespace
