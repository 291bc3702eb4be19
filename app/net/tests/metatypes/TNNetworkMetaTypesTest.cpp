#include <QMetaType>

#include <gtest/gtest.h>

namespace {

// Nothing in this binary registers them but the start-up registration.
TEST(TNNetworkMetaTypesTest, TheQueuedRecordsAreRegisteredBeforeMain)
{
    for (const char* name : { "STNEffectInfo", "QList<STNEffectInfo>", "STNMaterialUrlInfo", "SProjectInfo",
             "SResourceInfo", "STNUploadCertificate", "map_upload_task", "HTTP::CTNHttpGetCloudTProjectOutput",
             "HTTP::CTNHttpUpdate3TProjectOutput", "HTTP::CTNHttpBatchQueryCloudProOutput",
             "HTTP::CTNHttpJobProgressOutput", "HTTP::CTNHttpGetResourceReverseOutput",
             "HTTP::CTNHttpGetResourceOutput" })
        EXPECT_NE(QMetaType::type(name), int(QMetaType::UnknownType)) << name;
}

} // namespace
