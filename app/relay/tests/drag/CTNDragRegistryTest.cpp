#include "CTNDragRegistry.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A payload resolves only while the drag that registered its records runs; a number that no drag
// registered, or text that is no number, resolves to nothing at all.
TEST(CTNDragRegistryTest, ResolvesOnlyTheRecordsOfARunningDrag)
{
    STNAssetItemInfo first;
    STNAssetItemInfo second;
    STNAssetItemInfo stranger;
    QByteArray payload;
    {
        CTNDragRegistration drag({ &first, &second });
        payload = drag.payload();
        EXPECT_EQ(CTNDragRegistry::resolve(payload), (QList<const STNAssetItemInfo*> { &first, &second }));
        EXPECT_EQ(CTNDragRegistry::resolveSingle(payload), nullptr) << "two records are not one";

        const QByteArray one = CTNDragRegistry::payloadOf({ &first });
        EXPECT_EQ(CTNDragRegistry::resolveSingle(one), &first);
        struct {
            const char* why;
            QByteArray payload;
        } const refused[] = {
            { "an address no drag registered", CTNDragRegistry::payloadOf({ &stranger }) },
            { "one stranger among known records", CTNDragRegistry::payloadOf({ &first, &stranger }) },
            { "no number", "first" },
            { "empty", "" },
            { "zero", "0" },
            { "negative", "-1" },
        };
        for (const auto& item : refused)
            EXPECT_TRUE(CTNDragRegistry::resolve(item.payload).isEmpty()) << item.why;
    }
    EXPECT_TRUE(CTNDragRegistry::resolve(payload).isEmpty()) << "the drag ended";
}

// Two drags of the same record: the record stays known until the last one ends.
TEST(CTNDragRegistryTest, ARecordOfTwoDragsStaysUntilBothEnd)
{
    STNAssetItemInfo record;
    const QByteArray payload = CTNDragRegistry::payloadOf({ &record });
    auto outer = std::make_unique<CTNDragRegistration>(QList<const STNAssetItemInfo*> { &record });
    {
        CTNDragRegistration inner({ &record });
    }
    EXPECT_EQ(CTNDragRegistry::resolveSingle(payload), &record);
    outer.reset();
    EXPECT_EQ(CTNDragRegistry::resolveSingle(payload), nullptr);
}

// A drop resolves only with the format, from a drag of this program.
TEST(CTNDragRegistryTest, ADropNeedsTheFormatAndADragOfThisProgram)
{
    STNAssetItemInfo record;
    CTNDragRegistration drag({ &record });
    QMimeData data;
    data.setData(QStringLiteral("text/plain"), drag.payload());
    EXPECT_EQ(CTNDragRegistry::resolveDrop(&data, true), nullptr) << "another format";
    data.setData(QLatin1String(CTNDragRegistry::kMimeFormat), drag.payload());
    EXPECT_EQ(CTNDragRegistry::resolveDrop(&data, false), nullptr) << "a drag of another program";
    EXPECT_EQ(CTNDragRegistry::resolveDrop(&data, true), &record);
    EXPECT_FALSE(CTNDragRegistry::acceptsDrag(nullptr, true));
}

} // namespace
