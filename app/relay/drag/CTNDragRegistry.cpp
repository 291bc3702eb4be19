/*
 * Counts, per record address, the registrations that carry it. CTNDragRegistration adds its
 * records when built and takes them off when destroyed, while payloadOf turns addresses into text.
 * On a drop, resolveDrop checks format and origin, then resolveSingle has resolve match the text
 * against the table. The pointers returned are the source's own records, not copies.
 */
#include "CTNDragRegistry.h"

#include <QHash>
#include <QMimeData>

namespace {

// Counted: two drags may carry the same record while one of them is being cancelled.
QHash<quintptr, int>& registered()
{
    static QHash<quintptr, int> records;
    return records;
}

} // namespace

QByteArray CTNDragRegistry::payloadOf(const QList<const STNAssetItemInfo*>& records)
{
    QList<QByteArray> numbers;
    // A null is written as "0", which add never registers, so resolve refuses that payload.
    for (const STNAssetItemInfo* record : records)
        numbers.append(QByteArray::number(static_cast<qulonglong>(reinterpret_cast<quintptr>(record))));
    return numbers.join(',');
}

QList<const STNAssetItemInfo*> CTNDragRegistry::resolve(const QByteArray& payload)
{
    QList<const STNAssetItemInfo*> records;
    for (const QByteArray& entry : payload.split(',')) {
        bool isNumber = false;
        const quintptr address = static_cast<quintptr>(entry.trimmed().toULongLong(&isNumber));
        // One bad entry voids the whole payload. The check comes before the cast, so an
        // unregistered number never becomes a pointer.
        if (!isNumber || !registered().contains(address))
            return {};
        records.append(reinterpret_cast<const STNAssetItemInfo*>(address));
    }
    return records;
}

const STNAssetItemInfo* CTNDragRegistry::resolveSingle(const QByteArray& payload)
{
    const QList<const STNAssetItemInfo*> records = resolve(payload);
    return records.size() == 1 ? records.first() : nullptr;
}

bool CTNDragRegistry::acceptsDrag(const QMimeData* data, bool startedHere)
{
    return startedHere && data && data->hasFormat(QLatin1String(kMimeFormat));
}

const STNAssetItemInfo* CTNDragRegistry::resolveDrop(const QMimeData* data, bool startedHere)
{
    return acceptsDrag(data, startedHere) ? resolveSingle(data->data(QLatin1String(kMimeFormat))) : nullptr;
}

void CTNDragRegistry::add(const STNAssetItemInfo* record)
{
    // Null would make "0" a record.
    if (!record)
        return;
    // operator[] starts a new record at 0, so its first registration makes it 1.
    ++registered()[reinterpret_cast<quintptr>(record)];
}

void CTNDragRegistry::remove(const STNAssetItemInfo* record)
{
    const auto found = registered().find(reinterpret_cast<quintptr>(record));
    // With two registrations the count goes 2, 1, 0; the entry must leave at 0 because resolve
    // tests presence, not the count.
    if (found != registered().end() && --found.value() <= 0)
        registered().erase(found);
}

CTNDragRegistration::CTNDragRegistration(QList<const STNAssetItemInfo*> records)
    : m_records(std::move(records))
{
    for (const STNAssetItemInfo* record : m_records)
        CTNDragRegistry::add(record);
}

CTNDragRegistration::~CTNDragRegistration()
{
    for (const STNAssetItemInfo* record : m_records)
        CTNDragRegistry::remove(record);
}
