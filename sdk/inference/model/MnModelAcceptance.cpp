#include "MnModelAcceptance.h"

#include "NetModel_generated.h"
#include "VxcLog.h"

namespace {

constexpr flatbuffers::uoffset_t kMaxDepth = 64;
constexpr flatbuffers::uoffset_t kMaxTables = 1000000;

bool isVerifiedBuffer(const std::uint8_t* bytes, std::size_t size)
{
    flatbuffers::Verifier::Options options;
    options.max_depth = kMaxDepth;
    options.max_tables = kMaxTables;
    options.check_alignment = true;
    flatbuffers::Verifier verifier(bytes, size, options);
    return MnNet::VerifyNetBuffer(verifier);
}

// What acceptance checks of the ops beyond the verifier, in one pass since the ops are many: the
// generated union check passes tags it does not know (the schema revision has none beyond its last
// member), and every op must have its outputs.
struct SOpListCheck {
    bool knownTags = true;
    int firstWithoutOutputs = -1;
};

SOpListCheck checkOps(const flatbuffers::Vector<flatbuffers::Offset<MnNet::Op>>& ops)
{
    SOpListCheck check;
    for (flatbuffers::uoffset_t i = 0; i < ops.size(); ++i) {
        const MnNet::Op* op = ops.Get(i);
        if (op->main_type() > MnNet::OpParameter::MAX) {
            check.knownTags = false;
            return check;
        }
        if (check.firstWithoutOutputs < 0 && !op->outputIndexes())
            check.firstWithoutOutputs = static_cast<int>(i);
    }
    return check;
}

} // namespace

const MnNet::Net* acceptModelBuffer(const void* data, std::size_t size)
{
    if (!data || size == 0) {
        VxcLogf("Empty model buffer to create interpreter!");
        return nullptr;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!isVerifiedBuffer(bytes, size)) {
        VxcLogf("Invalid model buffer to create interpreter!");
        return nullptr;
    }
    const MnNet::Net* net = MnNet::GetNet(bytes);
    const auto* ops = net->oplists();
    if (!ops) {
        VxcLogf("Model has no oplist!");
        return nullptr;
    }
    const SOpListCheck check = checkOps(*ops);
    if (!check.knownTags) {
        VxcLogf("Invalid model buffer to create interpreter!");
        return nullptr;
    }
    if (check.firstWithoutOutputs >= 0) {
        VxcLogf("Invalid Model, the %d op is empty!", check.firstWithoutOutputs);
        return nullptr;
    }
    return net;
}
