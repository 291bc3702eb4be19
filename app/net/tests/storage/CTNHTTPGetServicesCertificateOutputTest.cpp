#include "CTNHTTPGetServicesCertificateOutput.h"

#include <gtest/gtest.h>

namespace {

TEST(CTNHTTPGetServicesCertificateOutputTest, ACertificateReadsWhatItHasAndFailsOnlyWithItsEnvelope)
{
    HTTP::CTNHTTPGetServicesCertificateOutput full;
    ASSERT_TRUE(
        full.parse(QStringLiteral(R"({"code":0,"data":{"accessKeyId":"AK","secretAccessKey":"SK","securityToken":"ST",
        "bucket":"b1","endpoint":"127.0.0.1:9000","relativePath":"u/1/v.mp4","expiration":"2030-01-01T00:00:00Z",
        "region":"r","host":"h","objectId":42,"projectId":"p7","m3u8FileNameInfo":{"common":"index"}}})")));
    const STNUploadCertificate& certificate = full.certificate;
    EXPECT_EQ(certificate.accessKeyId, QStringLiteral("AK"));
    EXPECT_EQ(certificate.secretAccessKey, QStringLiteral("SK"));
    EXPECT_EQ(certificate.securityToken, QStringLiteral("ST"));
    EXPECT_EQ(certificate.endpoint, QStringLiteral("127.0.0.1:9000"));
    EXPECT_EQ(certificate.relativePath, QStringLiteral("u/1/v.mp4"));
    EXPECT_EQ(certificate.expiration, QStringLiteral("2030-01-01T00:00:00Z"));
    EXPECT_EQ(certificate.objectId, QStringLiteral("42"));
    EXPECT_EQ(certificate.projectId, QStringLiteral("p7"));
    EXPECT_EQ(certificate.m3u8CommonName, QStringLiteral("index"));
    EXPECT_EQ(certificate.resultCode, 0);

    HTTP::CTNHTTPGetServicesCertificateOutput sparse;
    EXPECT_TRUE(sparse.certificate.objectId.isNull());
    ASSERT_TRUE(sparse.parse(QStringLiteral(R"({"code":0,"data":{"bucket":5,"m3u8FileNameInfo":"index"}})")));
    EXPECT_TRUE(sparse.certificate.bucket.isEmpty());
    EXPECT_TRUE(sparse.certificate.m3u8CommonName.isEmpty());
    EXPECT_TRUE(sparse.certificate.objectId.isEmpty());
    EXPECT_FALSE(sparse.certificate.objectId.isNull());

    HTTP::CTNHTTPGetServicesCertificateOutput refused;
    EXPECT_FALSE(refused.parse(QStringLiteral(R"({"code":3,"enMsg":"quota","data":{"bucket":"b1"}})")));
    EXPECT_EQ(refused.code(), 3);
    EXPECT_TRUE(refused.certificate.bucket.isEmpty());
}

} // namespace
