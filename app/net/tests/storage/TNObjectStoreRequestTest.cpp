/*
 * Checks how a store request is addressed, dated and signed, by plain calls with fixed input and
 * no server. The first test runs a table of endpoints, buckets and keys through objectStoreUrl,
 * where an empty result means refused. The second makes a date with objectStoreDate and passes it
 * to objectStoreSignature both as an argument and among the headers.
 */
#include "TNObjectStoreRequest.h"

#include <gtest/gtest.h>

namespace {

TEST(TNObjectStoreRequestTest, AnObjectIsAddressedInItsBucketsHostOrByPathForAnAddressEndpoint)
{
    struct SCase {
        const char* endpoint;
        const char* bucket;
        const char* key;
        const char* url;
    };
    // With a host name the bucket becomes the leading label of the host; with an IP address, which
    // can take no such label, it becomes the first part of the path. An endpoint without a scheme
    // gets https, and a port is kept.
    const SCase cases[] = {
        { "oss.example.com", "media", "resource_video/1 a.mp4",
            "https://media.oss.example.com/resource_video/1%20a.mp4" },
        { "https://oss.example.com:8443", "media", "k", "https://media.oss.example.com:8443/k" },
        { "127.0.0.1:9000", "media", "resource_video/101.mp4", "https://127.0.0.1:9000/media/resource_video/101.mp4" },
        { "https://[::1]:9000", "media", "a/b", "https://[::1]:9000/media/a/b" },
        // Never in clear, and nothing to address without a store, a bucket or a key.
        { "http://127.0.0.1:9000", "media", "k", "" },
        { "ftp://oss.example.com", "media", "k", "" },
        { "", "media", "k", "" },
        { "oss.example.com", "", "k", "" },
        { "oss.example.com", "media", "", "" },
        // A bucket that would name another host.
        { "oss.example.com", "evil.example/x", "k", "" },
        { "oss.example.com", "user@evil.example", "k", "" },
    };
    for (const SCase& test : cases) {
        const QUrl url = objectStoreUrl(
            QString::fromUtf8(test.endpoint), QString::fromUtf8(test.bucket), QString::fromUtf8(test.key));
        // Fully encoded, because the default form of toString would show the %20 as a space again.
        EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(), test.url) << test.endpoint << " " << test.bucket;
    }
}

TEST(TNObjectStoreRequestTest, TheSignatureCoversTheHeadAndTheStoresOwnHeadersInNameOrder)
{
    // The time is given in UTC, so the machine's time zone cannot shift the expected text.
    const QByteArray date = objectStoreDate(QDateTime(QDate(2026, 12, 20), QTime(12, 19, 7), Qt::UTC));
    EXPECT_EQ(date, "Sun, 20 Dec 2026 12:19:07 GMT");
    // Computed apart: base64(HMAC-SHA1("secret", "PUT\n\nvideo/mp4\n<date>\nx-oss-meta-a:1\n
    // x-oss-security-token:tok\n/bucket/dir/a b.mp4")).
    const TNStoreHeaders headers { { "X-OSS-Security-Token", " tok " }, { "Date", date }, { "x-oss-meta-a", "1" },
        { "Content-Type", "video/mp4" } };
    // The headers are passed out of order, in mixed case and with a padded token, yet are signed
    // in lower case, trimmed and sorted. Date and Content-Type have lines of their own and are not
    // repeated among them. The empty third argument leaves the empty line after PUT, and the path
    // is signed with its space unencoded.
    EXPECT_EQ(objectStoreSignature("secret", "PUT", QByteArray(), "video/mp4", date, headers, "/bucket/dir/a b.mp4"),
        "bJetweUXStipE/Ghi6vNhfwhoLk=");
    // Only the last character of the path differs, which shows that the path is part of what is
    // signed.
    EXPECT_NE(objectStoreSignature("secret", "PUT", QByteArray(), "video/mp4", date, headers, "/bucket/dir/a b.mp3"),
        "bJetweUXStipE/Ghi6vNhfwhoLk=");
}

} // namespace
