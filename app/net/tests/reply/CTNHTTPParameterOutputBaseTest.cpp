#include "CTNHTTPParameterOutputBase.h"
#include "CTNHttpMaterialOutputs.h"
#include "TNLogCapture.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// The system locale as the envelope sees it, for one test.
class CLocaleScope {
public:
    explicit CLocaleScope(const char* name)
        : m_previous(QLocale())
    {
        QLocale::setDefault(QLocale(QLatin1String(name)));
    }
    ~CLocaleScope() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

TEST(CTNHTTPParameterOutputBaseTest, TheEnvelopeDecidesTheOutcomeAndWhatIsLogged)
{
    struct SCase {
        const char* body;
        const char* locale;
        bool parsed;
        int code;
        const char* message;
        // The error record, or null when none is written.
        const char* record;
    };
    const SCase cases[] = {
        { "{\"code\":0,\"enMsg\":\"fine\",\"data\":{}}", "en_US", true, 0, "fine", nullptr },
        { "{\"code\":1,\"data\":null}", "en_US", true, 1, "", nullptr },
        { "{\"code\":2,\"enMsg\":\"bad\"}", "en_US", false, 2, "bad", "HTTP Request failed:error:baderrorCode:2" },
        { "{\"code\":-2,\"enMsg\":\"quiet\"}", "en_US", false, -2, "quiet", nullptr },
        { "{\"code\":-1}", "en_US", false, -1, "", "HTTP Request failed:error:errorCode:-1" },
        // A code that is not a number is never read: the reply fails.
        { "{\"code\":\"0\",\"enMsg\":\"text code\"}", "en_US", false, -1, "text code",
            "HTTP Request failed:error:text codeerrorCode:-1" },
        { "{\"code\":0,\"enMsg\":\"in English\",\"msg\":\"中文\"}", "en_US", true, 0, "in English", nullptr },
        { "{\"code\":0,\"enMsg\":\"in English\",\"msg\":\"中文\"}", "zh_CN", true, 0, "中文", nullptr },
        { "{\"code\":0,\"enMsg\":\"in English\"}", "zh_CN", true, 0, "", nullptr },
        { "{\"code\":3,\"enMsg\":7}", "en_US", false, 3, "", "HTTP Request failed:error:errorCode:3" },
        { "{\"success\":true,\"responseMsg\":\"done\"}", "en_US", true, 1, "done", nullptr },
        { "{\"success\":false,\"responseMsg\":\"nope\"}", "en_US", false, 0, "nope",
            "HTTP Request failed:error:nopeerrorCode:0" },
        { "{\"success\":\"true\",\"responseMsg\":\"no flag\"}", "en_US", false, -1, "no flag", nullptr },
        { "[1,2]", "en_US", false, -1, "", nullptr },
        { "", "en_US", false, -1, "", nullptr },
        { "{\"code\":0", "en_US", false, -1, "", nullptr },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.body);
        SCOPED_TRACE(c.locale);
        const CLocaleScope locale(c.locale);
        const CTNLogCapture log;
        HTTP::CTNHTTPParameterOutput output;
        EXPECT_EQ(output.parse(QString::fromUtf8(c.body)), c.parsed);
        EXPECT_EQ(output.code(), c.code);
        EXPECT_EQ(output.message(), QString::fromUtf8(c.message));
        if (!c.record) {
            EXPECT_TRUE(CTNLogCapture::records().empty());
            continue;
        }
        ASSERT_EQ(CTNLogCapture::records().size(), 1u);
        EXPECT_NE(CTNLogCapture::records().front().find(c.record), std::string::npos)
            << CTNLogCapture::records().front();
    }
}

// A raw NUL byte, which no JSON text holds, refuses the reply before Qt's reader sees it (a key
// with one aborts Qt 5.15's); the same key written with an escape is read.
TEST(CTNHTTPParameterOutputBaseTest, ARawNulRefusesTheReplyBeforeItIsRead)
{
    static const char raw[] = "{\"code\":0,\"data\":{\"templ\0ate\":{\"name\":\"T\"}}}";
    HTTP::CTNHTTPParameterOutput refused;
    EXPECT_FALSE(refused.parse(QString::fromUtf8(raw, int(sizeof raw) - 1)));
    EXPECT_EQ(refused.code(), -1);
    HTTP::CTNHTTPParameterOutput escaped;
    EXPECT_TRUE(escaped.parse(QStringLiteral("{\"code\":0,\"data\":{\"templ\\u0000ate\":{\"name\":\"T\"}}}")));
    EXPECT_EQ(escaped.code(), 0);
}

TEST(CTNHTTPParameterOutputBaseTest, TheFlagEnvelopesPayloadIsTheWholeReply)
{
    HTTP::CTNHTTPGetAssetbagUrlOutput flag;
    EXPECT_TRUE(flag.parse(QStringLiteral("{\"success\":true,\"packageUrl\":\"https://h/p.zip\"}")));
    EXPECT_EQ(flag.packageUrl, QStringLiteral("https://h/p.zip"));

    HTTP::CTNHTTPGetAssetbagUrlOutput refused;
    refused.packageUrl = QStringLiteral("kept");
    EXPECT_FALSE(refused.parse(QStringLiteral("{\"code\":5,\"data\":{\"packageUrl\":\"https://h/p.zip\"}}")));
    EXPECT_EQ(refused.packageUrl, QStringLiteral("kept"));
}

} // namespace
