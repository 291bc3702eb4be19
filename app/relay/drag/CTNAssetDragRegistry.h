#pragma once

#include "STNAssetItemInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// The browser records of the material drag under way. A drag payload "clipvideomimedata" names
// records by numbers; a receiver takes only records that a running drag registered, so that a
// payload from another program, or one left from an earlier drag, names nothing and no number is
// ever read as an address.
//
// Threads: GUI thread only (drags run there).
class CTNAssetDragRegistry {
public:
    static const QString kMimeFormat;

    // Registers the records while it lives; the records outlive it. The drag source holds one
    // across its QDrag::exec.
    class CRegistration {
    public:
        explicit CRegistration(const QList<const STNAssetItemInfo*>& records);
        ~CRegistration();
        CRegistration(const CRegistration&) = delete;
        CRegistration& operator=(const CRegistration&) = delete;

        // The payload naming the records, in their order.
        QByteArray payload() const;

    private:
        QList<std::uint64_t> m_keys;
    };

    // Copies of the registered records that the payload names, in its order; empty pieces and
    // numbers that name no registered record are passed over.
    static QList<STNAssetItemInfo> resolve(const QByteArray& payload);
};
