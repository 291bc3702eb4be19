/*
 * Feeds literal XML bodies to STNObjectStoreError::parse and checks both the fields it fills and
 * what a refusal leaves behind. The first test parses a good body and then reuses the filled error
 * as the starting point for the refused ones. The second starts from an empty error and a body
 * whose entities nest.
 */
#include "STNObjectStoreError.h"

#include <gtest/gtest.h>

namespace {

TEST(STNObjectStoreErrorTest, AnErrorBodyGivesItsCodeMessageAndRequestIdAndAnythingElseNothing)
{
    STNObjectStoreError error;
    // The body also holds elements that no field takes, line breaks between the elements and an
    // escaped ampersand, which has to come out decoded in the message.
    ASSERT_TRUE(
        error.parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error>\n  <Code>SignatureDoesNotMatch</Code>\n"
                    "  <Message>The signature &amp; the request differ.</Message>\n"
                    "  <StringToSign>PUT\n\n</StringToSign>\n  <RequestId>5C3D9175B6FC</RequestId>\n"
                    "  <HostId>oss.example.com</HostId>\n</Error>\n"));
    EXPECT_EQ(error.code, QStringLiteral("SignatureDoesNotMatch"));
    EXPECT_EQ(error.message, QStringLiteral("The signature & the request differ."));
    EXPECT_EQ(error.requestId, QStringLiteral("5C3D9175B6FC"));

    // In order: nothing, JSON, another root element, no code, a root left open, a tag left open
    // inside the code, and a code of 71680 bytes, which is refused although it is well formed.
    const QByteArray refused[] = {
        "",
        "{\"code\":\"AccessDenied\"}",
        "<Fault><Code>AccessDenied</Code></Fault>",
        "<Error><Message>no code</Message></Error>",
        "<Error><Code>AccessDenied</Code>",
        "<Error><Code>Access<b>Denied</Code></Error>",
        "<Error><Code>" + QByteArray(70 * 1024, 'x') + "</Code></Error>",
    };
    for (const QByteArray& body : refused) {
        // A fresh copy for each body, so no body sees the effect of the one before; the code must
        // survive the failed parse.
        STNObjectStoreError kept = error;
        EXPECT_FALSE(kept.parse(body)) << body.left(60).constData();
        EXPECT_EQ(kept.code, error.code);
    }
}

TEST(STNObjectStoreErrorTest, EntitiesThatMultiplyAreRefusedWithoutExpandingThem)
{
    QByteArray body
        = "<!DOCTYPE Error [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
    QByteArray previous = "a";
    // Each entity from b to k refers ten times to the one before it. These ten levels make k stand
    // for 10 to the power of 10 copies of a, from a body of less than a kilobyte, so its length
    // alone does not give it away.
    for (char name = 'b'; name <= 'k'; ++name) {
        body += "<!ENTITY " + QByteArray(1, name) + " \"" + QByteArray("&" + previous + ";").repeated(10) + "\">";
        previous = QByteArray(1, name);
    }
    body += "]><Error><Code>&k;</Code></Error>";
    STNObjectStoreError error;
    EXPECT_FALSE(error.parse(body));
    EXPECT_TRUE(error.code.isEmpty());
}

} // namespace
