// Template mode's template page as a user meets it: offline, without a server or with one that
// cannot be reached, its online list shows its empty page and says once, each time it comes into
// view, that the network failed; with a server it fills and nothing is said.
#include "CTNListWidget.h"
#include "CTNTemplateEditWindow.h"
#include "CTNTemplateListWidget.h"
#include "TNAppSettings.h"
#include "TNScreenshots.h"
#include "TNShownToasts.h"
#include "TNUserInput.h"
#include "TemplateBrowseTesting.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The spaces at both ends belong to the text, as the toasts are compared with it exactly.
const QString kNetworkToast = QStringLiteral(" Network exception please try again ");

class TemplatePageOfflineTest : public TemplateBrowseTest {
protected:
    void TearDown() override
    {
        // Does nothing when the test has already deleted the window, since the QPointer is null
        // then; after an early ASSERT it removes the one left open.
        delete m_window.data();
        TemplateBrowseTest::TearDown();
    }
    static void setServer(const QString& base)
    {
        // Both addresses are set, and before the window is created, so that its first request
        // already meets the server under test.
        setSettingValue(QStringLiteral("Network/MaterialServer"), base);
        setSettingValue(QStringLiteral("Network/MallServer"), base);
    }
    // Template mode's window as the start window opens it.
    CTNTemplateListWidget* openTemplateMode()
    {
        m_window = new CTNTemplateEditWindow;
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.data()));
        return m_window->findChild<CTNTemplateListWidget*>();
    }
    QPushButton* pageButton(const QString& text) const
    {
        // Hidden buttons with the same text are passed over, because a user could not click them.
        // Null when no visible button matches.
        for (QPushButton* button : m_window->findChildren<QPushButton*>())
            if (button->text() == text && button->isVisible())
                return button;
        return nullptr;
    }
    void expectOneNetworkToastOverTheEmptyPage(CTNTemplateListWidget* list, TNShownToasts& toasts, const QString& step)
    {
        ASSERT_TRUE(toasts.waitForToastOver(m_window.data(), step)) << qPrintable(step);
        // The whole list is compared, so a second toast fails the check just as a wrong text does.
        EXPECT_EQ(toasts.texts(), QStringList { kNetworkToast }) << qPrintable(step);
        EXPECT_TRUE(list->emptyLabel()->isVisible()) << qPrintable(step);
        EXPECT_EQ(list->emptyLabel()->text(), QStringLiteral("You don't have the material yet, go ahead and make it  "))
            << qPrintable(step);
        EXPECT_EQ(list->grid()->count(), 0) << qPrintable(step);
    }

    // Does not own the window: it has no parent and must be deleted explicitly, after which this
    // reads null.
    QPointer<CTNTemplateEditWindow> m_window;
};

TEST_F(TemplatePageOfflineTest, OfflineTheOnlineTemplatesShowTheEmptyTextAndOneNetworkToastEachTimeTheyComeIntoView)
{
    const struct {
        const char* name;
        QString server;
    } offline[] = {
        { "no server", QString() },
        // Nothing listens on port 1 of this machine.
        { "closed port", QStringLiteral("https://127.0.0.1:1/") },
    };
    for (const auto& setting : offline) {
        const QString name = QString::fromLatin1(setting.name);
        setServer(setting.server);
        // Created before the window, so a toast raised while the page first opens is not missed.
        TNShownToasts toasts;
        CTNTemplateListWidget* list = openTemplateMode();
        ASSERT_NE(list, nullptr);
        ASSERT_NO_FATAL_FAILURE(expectOneNetworkToastOverTheEmptyPage(list, toasts, name));

        // Away to the local templates and back: said once more, and once.
        TNShownToasts again;
        clickAsUser(pageButton(QStringLiteral("Local")));
        ASSERT_FALSE(list->isVisible()) << setting.name;
        clickAsUser(pageButton(QStringLiteral("Common")));
        ASSERT_TRUE(list->isVisible()) << setting.name;
        ASSERT_NO_FATAL_FAILURE(expectOneNetworkToastOverTheEmptyPage(list, again, name + QStringLiteral(" again")));
        // Each setting starts with a new window; the next pass would otherwise overwrite the
        // pointer and leave this one open.
        delete m_window.data();
    }
}

TEST_F(TemplatePageOfflineTest, WithAServerTheOnlineTemplatesFillAndNothingIsSaid)
{
    // The reply is in place before the window opens and asks for its list. Its total of 2 agrees
    // with the two elements, and the grid is expected to hold as many items.
    server.answer(QStringLiteral("/materialcenter/mall/custom/listAllAssemblyMaterial"),
        STNScriptedReply::withBody(R"({"code":0,"data":{"total":2,"elements":[)"
                                   R"({"uuid":"T1","displayName":"Beach","shotNumber":2,"duration":5000},)"
                                   R"({"uuid":"T2","displayName":"Forest","shotNumber":1,"duration":3000}]}})"));
    TNShownToasts toasts;
    CTNTemplateListWidget* list = openTemplateMode();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->grid()->count() == 2; }, 20000));
    // Nothing can be waited for when no toast is expected, so a late one is given 300 ms to appear
    // before the list is checked for being empty.
    QTest::qWait(300);
    EXPECT_TRUE(list->grid()->isVisible());
    EXPECT_FALSE(list->emptyLabel()->isVisible());
    saveScreenshot(m_window.data(), QStringLiteral("filled"));
    EXPECT_TRUE(toasts.texts().isEmpty()) << qPrintable(toasts.texts().join(QLatin1Char('|')));
}

} // namespace
