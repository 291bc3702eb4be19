#pragma once

#include "STNAssetItemInfo.h"

#include <QByteArray>
#include <QList>

class QMimeData;

// The browser records that a running drag carries. The drag format "clipvideomimedata" names them
// by their addresses, which any program can put on the clipboard of a drag: a receiver resolves a
// payload only through this registry, so that a number that no running drag of this program
// registered is refused instead of being read as a record.
//
// A drag source holds a CTNDragRegistration for the whole QDrag::exec call.
//
// Threads: GUI thread only.
class CTNDragRegistry {
public:
    static constexpr const char* kMimeFormat = "clipvideomimedata";

    // The payload that names the records: their decimal addresses joined by ",".
    static QByteArray payloadOf(const QList<const STNAssetItemInfo*>& records);
    // The records the payload names, in its order; empty when any entry is not a number that a
    // running drag registered.
    static QList<const STNAssetItemInfo*> resolve(const QByteArray& payload);
    // The one record the payload names; null for none, several or any unregistered entry.
    static const STNAssetItemInfo* resolveSingle(const QByteArray& payload);
    // The one record a drop carries: null unless the data has the format, the drag started in this
    // program (the drop's source is set) and the payload names one registered record.
    static const STNAssetItemInfo* resolveDrop(const QMimeData* data, bool startedHere);
    // Whether a drag may be dropped here: the format, from a drag of this program.
    static bool acceptsDrag(const QMimeData* data, bool startedHere);

private:
    friend class CTNDragRegistration;
    static void add(const STNAssetItemInfo* record);
    static void remove(const STNAssetItemInfo* record);
};

// Registers the records of one drag for its life.
class CTNDragRegistration {
public:
    explicit CTNDragRegistration(QList<const STNAssetItemInfo*> records);
    ~CTNDragRegistration();
    CTNDragRegistration(const CTNDragRegistration&) = delete;
    CTNDragRegistration& operator=(const CTNDragRegistration&) = delete;

    QByteArray payload() const { return CTNDragRegistry::payloadOf(m_records); }

private:
    QList<const STNAssetItemInfo*> m_records;
};
