#pragma once

#include "CVxRefCountedObjBase.h"

#include <cstdint>
#include <mutex>
#include <unordered_set>

class CQelContext;

enum EQelDeviceType : std::int32_t { QelDeviceOpenGL = 0 };

// One graphics API of the rendering abstraction. Contexts of a device are made and destroyed on
// different threads, so the set of live contexts is guarded by the device's mutex; it only serves
// the leak report at destruction.
class CQelDevice : public CVxRefCountedObjBase {
public:
    // Null for a type that has no back end.
    static CQelDevice* Create(std::int32_t type);

    std::int32_t GetDeviceType() const { return m_type; }

protected:
    explicit CQelDevice(std::int32_t type);
    ~CQelDevice() override;

private:
    friend class CQelContext;
    void AddContext(CQelContext* context);
    void RemoveContext(CQelContext* context);

    std::int32_t m_type;
    std::unordered_set<CQelContext*> m_contexts;
    std::mutex m_mutex;
};
