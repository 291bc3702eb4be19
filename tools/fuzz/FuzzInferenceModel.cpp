// Hands arbitrary bytes to the inference engine's model acceptance, as model bytes reach it from a
// caller: no crash and no read outside the buffer, and an accepted net is read through in place
// (every op's indexes, name and input table), as the later stages read it.
#include "MnModelAcceptance.h"
#include "NetModel_generated.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::size_t readIndexes(const flatbuffers::Vector<std::int32_t>* indexes)
{
    std::size_t sum = 0;
    if (indexes) {
        for (std::int32_t index : *indexes)
            sum += static_cast<std::size_t>(index);
    }
    return sum;
}

void readNet(const MnNet::Net& net)
{
    std::size_t sum = 0;
    for (const MnNet::Op* op : *net.oplists()) {
        if (!op->outputIndexes())
            std::abort();
        sum += readIndexes(op->inputIndexes()) + readIndexes(op->outputIndexes());
        if (op->name())
            sum += op->name()->str().size();
        if (const MnNet::Input* input = op->main_as_Input())
            sum += readIndexes(input->dims()) + static_cast<std::size_t>(input->dformat());
    }
    if (net.tensorName()) {
        for (const flatbuffers::String* name : *net.tensorName())
            sum += name->size();
    }
    volatile std::size_t keep = sum;
    (void)keep;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A caller's model bytes sit in a buffer of their own, aligned as allocations are.
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (const MnNet::Net* net = acceptModelBuffer(bytes.data(), bytes.size()))
        readNet(*net);
    return 0;
}
