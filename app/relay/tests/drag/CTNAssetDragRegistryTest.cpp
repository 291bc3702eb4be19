// The drag payload names only the records of the drag under way: what the registration wrote comes
// back as copies, and numbers from anywhere else name nothing.
#include "CTNAssetDragRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

STNAssetItemInfo record(TNItemType type, const QString& name)
{
    STNAssetItemInfo info;
    info.type = type;
    info.displayName = name;
    return info;
}

QStringList namesOf(const QList<STNAssetItemInfo>& records)
{
    QStringList names;
    for (const STNAssetItemInfo& info : records)
        names << info.displayName;
    return names;
}

TEST(CTNAssetDragRegistryTest, APayloadNamesTheRegisteredRecordsOnlyWhileTheDragRuns)
{
    const STNAssetItemInfo video = record(ITEM_VIDEO, QStringLiteral("video"));
    const STNAssetItemInfo sound = record(ITEM_AUDIO, QStringLiteral("sound"));
    QByteArray payload;
    {
        const CTNAssetDragRegistry::CRegistration drag({ &video, &sound });
        payload = drag.payload();
        EXPECT_EQ(namesOf(CTNAssetDragRegistry::resolve(payload)), (QStringList { "video", "sound" }));
        // Empty pieces between the numbers are passed over.
        const QList<QByteArray> numbers = payload.split(',');
        EXPECT_EQ(namesOf(CTNAssetDragRegistry::resolve(numbers.at(1) + ",," + numbers.at(0))),
            (QStringList { "sound", "video" }));
    }
    EXPECT_TRUE(CTNAssetDragRegistry::resolve(payload).isEmpty());
}

TEST(CTNAssetDragRegistryTest, NumbersThatNameNoRegisteredRecordAreNeverRead)
{
    const STNAssetItemInfo video = record(ITEM_VIDEO, QStringLiteral("video"));
    const CTNAssetDragRegistry::CRegistration drag({ &video });
    // Somewhere else in memory, however plausible the address.
    const auto elsewhere = std::make_unique<STNAssetItemInfo>(record(ITEM_AUDIO, QStringLiteral("elsewhere")));
    const QByteArray address = QByteArray::number(quint64(reinterpret_cast<std::uintptr_t>(elsewhere.get())));
    for (const QByteArray& payload : { QByteArray(), QByteArray(",,,"), QByteArray("1"), QByteArray("-5,abc"),
             QByteArray("18446744073709551616"), address }) {
        EXPECT_TRUE(CTNAssetDragRegistry::resolve(payload).isEmpty()) << payload.constData();
    }
    EXPECT_EQ(namesOf(CTNAssetDragRegistry::resolve(address + "," + drag.payload())), (QStringList { "video" }));
}

} // namespace
