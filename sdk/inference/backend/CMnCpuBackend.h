#pragma once

#include "CMnBackend.h"

#include <map>
#include <memory>
#include <vector>

class CMnExecution;
class CMnTensor;
namespace MnNet {
struct Op;
}

// The CPU backend. Its executions come from creators registered by op type before the first session;
// the registry is made on first use and only read afterwards.
class CMnCpuBackend {
public:
    // Makes one kind of CPU execution; may look at the op's parameters and the inputs' types to
    // choose among execution classes.
    class Creator {
    public:
        virtual ~Creator() = default;
        // A new execution holding one count, or null.
        virtual CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
            const MnNet::Op* op, CMnBackend* backend) const = 0;
    };
    using CreatorMap = std::map<int, std::unique_ptr<Creator>>;

    // A type registered twice logs "Error: %d type has been added!" and keeps its first creator.
    static bool addCreator(int opType, std::unique_ptr<Creator> creator);
    static const CreatorMap& creators();

private:
    static CreatorMap& creatorMap();
};
