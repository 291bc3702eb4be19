/*
 * Keeps a table of the records being dragged, keyed by address. A CRegistration adds its records
 * and removes their keys on destruction. Its payload writes the keys as decimal text, and resolve
 * looks such numbers up and copies the records found.
 */
#include "CTNAssetDragRegistry.h"

#include <QHash>

namespace {

// By the number a payload carries for the record: the decimal text of its address, which the
// receivers of other panels read the same way.
QHash<std::uint64_t, const STNAssetItemInfo*>& registered()
{
    static QHash<std::uint64_t, const STNAssetItemInfo*> records;
    return records;
}

} // namespace

const QString CTNAssetDragRegistry::kMimeFormat = QStringLiteral("clipvideomimedata");

CTNAssetDragRegistry::CRegistration::CRegistration(const QList<const STNAssetItemInfo*>& records)
{
    for (const STNAssetItemInfo* record : records) {
        // A null gets no key, so payload has no piece for it.
        if (!record)
            continue;
        const auto key = std::uint64_t(reinterpret_cast<std::uintptr_t>(record));
        registered().insert(key, record);
        m_keys.append(key);
    }
}

CTNAssetDragRegistry::CRegistration::~CRegistration()
{
    for (const std::uint64_t key : qAsConst(m_keys))
        registered().remove(key);
}

QByteArray CTNAssetDragRegistry::CRegistration::payload() const
{
    QList<QByteArray> pieces;
    for (const std::uint64_t key : m_keys)
        pieces.append(QByteArray::number(quint64(key)));
    return pieces.join(',');
}

QList<STNAssetItemInfo> CTNAssetDragRegistry::resolve(const QByteArray& payload)
{
    QList<STNAssetItemInfo> records;
    for (const QByteArray& piece : payload.split(',')) {
        bool number = false;
        // Fails on empty text, on "-5" and on 18446744073709551616, which is one past the 64-bit
        // maximum.
        const std::uint64_t key = piece.trimmed().toULongLong(&number);
        if (!number)
            continue;
        // The number serves just as a lookup key; value() gives null for an unknown one.
        if (const STNAssetItemInfo* record = registered().value(key))
            records.append(*record);
    }
    return records;
}
