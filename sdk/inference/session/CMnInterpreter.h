#pragma once

#include "CMnRefCountedObjBase.h"

#include <cstdint>
#include <functional>

struct CMnScheduleConfig;
class CMnSession;
namespace MnNet {
struct Net;
}

// One accepted model, read in place from the caller's bytes, and the sessions made from it. The bytes
// must stay unchanged and alive while the interpreter or any of its sessions exists. Immutable after
// creation; its sessions share nothing mutable with it or with each other.
class CMnInterpreter : public CMnRefCountedObjBase {
public:
    using DataAccessor = std::function<const void*(void* handle)>;
    using SizeAccessor = std::function<std::uint64_t(void* handle)>;
    using ReleaseAccessor = std::function<void(void* handle)>;

    // Null (the release accessor never called) for a null handle, a missing accessor or bytes that
    // acceptance refuses.
    static CMnInterpreter* createFromModel(void* handle, DataAccessor data, SizeAccessor size, ReleaseAccessor release);
    // A new session holding one count, resized at once when the model's input extents are known; null
    // after "Invalid Session!" when it cannot be built.
    CMnSession* createSession(const CMnScheduleConfig& config) const;

protected:
    ~CMnInterpreter() override;

private:
    CMnInterpreter(void* handle, DataAccessor data, SizeAccessor size, ReleaseAccessor release, const MnNet::Net* net);

    void* m_handle;
    DataAccessor m_data;
    SizeAccessor m_size;
    ReleaseAccessor m_release;
    const MnNet::Net* m_net;
};
