#include "MnModelAcceptance.h"

#include "NetModel_generated.h"
#include "VxcLog.h"

namespace {

constexpr flatbuffers::uoffset_t kMaxDepth = 64;
constexpr flatbuffers::uoffset_t kMaxTables = 1000000;

// The generated union check passes tags it does not know; the schema revision has none beyond its last
// member.
bool hasKnownParameterTags(const MnNet::Net& net)
{
    const auto* ops = net.oplists();
    if (!ops)
        return true;
    for (const MnNet::Op* op : *ops) {
        if (op->main_type() > MnNet::OpParameter::MAX)
            return false;
    }
    return true;
}

bool isValidBuffer(const std::uint8_t* bytes, std::size_t size)
{
    flatbuffers::Verifier::Options options;
    options.max_depth = kMaxDepth;
    options.max_tables = kMaxTables;
    options.check_alignment = true;
    flatbuffers::Verifier verifier(bytes, size, options);
    return MnNet::VerifyNetBuffer(verifier) && hasKnownParameterTags(*MnNet::GetNet(bytes));
}

} // namespace

const MnNet::Net* acceptModelBuffer(const void* data, std::size_t size)
{
    if (!data || size == 0)
        return nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!isValidBuffer(bytes, size)) {
        VxcLogf("Invalid model buffer to create interpreter!");
        return nullptr;
    }
    const MnNet::Net* net = MnNet::GetNet(bytes);
    const auto* ops = net->oplists();
    if (!ops) {
        VxcLogf("Model has no oplist!");
        return nullptr;
    }
    for (flatbuffers::uoffset_t i = 0; i < ops->size(); ++i) {
        if (!ops->Get(i)->outputIndexes()) {
            VxcLogf("Invalid Model, the %d op is empty!", static_cast<int>(i));
            return nullptr;
        }
    }
    return net;
}
