// The browser's material pages as a user opens them by their tabs: offline each shows its empty
// page and says once, each time its list comes into view, that its page did not come (without a
// server the network exception, from one that cannot be reached the transport's words); with a
// server the pages fill and nothing is said.
#include "BridgeTesting.h"
#include "CTNBrowserPanel.h"
#include "CTNHttpThreadManager.h"
#include "CTNIconToolBtn.h"
#include "CTNListWidget.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNMaterialListWidgetBase.h"
#include "CTNSDKCommonInterface.h"
#include "TNAppSettings.h"
#include "TNNetworkTestSupport.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNShownToasts.h"
#include "TNUserInput.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

const QString kNetworkToast = QStringLiteral(" Network exception please try again ");
const QString kEmptyText = QStringLiteral("You don't have the material yet, go ahead and make it  ");

class MaterialPagesOfflineTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        ASSERT_NE(bridge(), nullptr);
        m_look.emplace();
        setServer(QString());
        QDir(CTNSDKCommonInterface::getEffectCacheDir()).removeRecursively();
        m_panel = std::make_unique<CTNBrowserPanel>();
        m_panel->resize(900, 620);
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
    }
    void TearDown() override
    {
        m_panel.reset();
        setServer(QString());
        CTNHttpThreadManager::destroyInstance();
        forgetTestAuthority();
        QDir(CTNSDKCommonInterface::getEffectCacheDir()).removeRecursively();
        m_look.reset();
        BridgeTest::TearDown();
    }
    static void setServer(const QString& base)
    {
        setSettingValue(QStringLiteral("Network/MaterialServer"), base);
        setSettingValue(QStringLiteral("Network/MallServer"), base);
    }
    // The material list the user sees on the shown page; null while there is none.
    CTNMaterialListWidgetBase* shownList() const
    {
        QWidget* page = m_panel->currentPage();
        for (CTNMaterialListWidgetBase* list : m_panel->findChildren<CTNMaterialListWidgetBase*>())
            if (list->isVisible() && page && page->isAncestorOf(list))
                return list;
        return nullptr;
    }
    // Clicks the tab and waits for its page's material list (the effect page comes a moment later).
    CTNMaterialListWidgetBase* openTab(const char* label)
    {
        QWidget* before = m_panel->currentPage();
        clickAsUser(m_panel->tabButton(QLatin1String(label)));
        return QTest::qWaitFor([&] { return m_panel->currentPage() != before && shownList(); }, 5000) ? shownList()
                                                                                                      : nullptr;
    }
    // After the list came into view: exactly one toast over its empty page. Its text, empty when
    // none came.
    QString oneToastOverTheEmptyPage(CTNMaterialListWidgetBase* list, TNShownToasts& toasts, const QString& step)
    {
        EXPECT_NE(list, nullptr) << qPrintable(step);
        if (!list || !toasts.waitForToastOver(m_panel.get(), step))
            return QString();
        EXPECT_EQ(toasts.texts().size(), 1)
            << qPrintable(step) << ": " << qPrintable(toasts.texts().join(QLatin1Char('|')));
        EXPECT_TRUE(list->emptyLabel()->isVisible()) << qPrintable(step);
        EXPECT_EQ(list->emptyLabel()->text(), kEmptyText) << qPrintable(step);
        EXPECT_EQ(list->grid()->count(), 0) << qPrintable(step);
        return toasts.texts().value(0);
    }

    std::optional<TNProgramLook> m_look;
    std::unique_ptr<CTNBrowserPanel> m_panel;
};

TEST_F(MaterialPagesOfflineTest, OfflineEachPageShowsItsEmptyTextAndOneNetworkToastEachTimeItsListComesIntoView)
{
    for (const char* tab : { "CaptionTemplate", "Sticker", "Filter", "Effect" }) {
        TNShownToasts toasts;
        CTNMaterialListWidgetBase* list = openTab(tab);
        EXPECT_EQ(oneToastOverTheEmptyPage(list, toasts, QString::fromLatin1(tab)), kNetworkToast) << tab;
    }

    // A page opened again says it once more, and once.
    clickAsUser(m_panel->tabButton(QStringLiteral("Asset")));
    {
        TNShownToasts toasts;
        CTNMaterialListWidgetBase* list = openTab("Filter");
        EXPECT_EQ(oneToastOverTheEmptyPage(list, toasts, QStringLiteral("Filter again")), kNetworkToast);
    }

    // So does the page's other category when its button is clicked.
    TNShownToasts toasts;
    QPushButton* common = nullptr;
    for (QPushButton* button : m_panel->findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Common") && button->isVisible())
            common = button;
    ASSERT_NE(common, nullptr);
    CTNMaterialListWidgetBase* before = shownList();
    clickAsUser(common);
    ASSERT_NE(shownList(), before);
    EXPECT_EQ(oneToastOverTheEmptyPage(shownList(), toasts, QStringLiteral("Filter Common")), kNetworkToast);
}

TEST_F(MaterialPagesOfflineTest, AServerThatCannotBeReachedIsSaidOnceInTheTransportsWordsOverTheEmptyPage)
{
    // Nothing listens on port 1 of this machine.
    setServer(QStringLiteral("https://127.0.0.1:1/"));
    for (const char* tab : { "Filter", "Effect" }) {
        TNShownToasts toasts;
        const QString said = oneToastOverTheEmptyPage(openTab(tab), toasts, QString::fromLatin1(tab));
        EXPECT_FALSE(said.isEmpty()) << tab;
    }
}

TEST_F(MaterialPagesOfflineTest, WithAServerEachPageFillsAndNothingIsSaid)
{
    CTNLoopbackHttpsServer server;
    trustTestAuthority(server);
    server.answer(QStringLiteral("/c/cover.png"),
        STNScriptedReply::withBody(QByteArray::fromStdString(solidPng(QColor(60, 140, 200))), "image/png"));
    QStringList materials;
    for (int i = 1; i <= 3; ++i)
        materials << QStringLiteral(R"({"uuid":"M%1","displayName":"Glow %1","coverUrl":"%2"})")
                         .arg(i)
                         .arg(server.url(QStringLiteral("c/cover.png")));
    server.answer(QStringLiteral("/materialcenter/mall/custom/listAllAssemblyMaterial"),
        STNScriptedReply::withBody(QStringLiteral(R"({"code":0,"data":{"total":3,"elements":[%1]}})")
                                       .arg(materials.join(QLatin1Char(',')))
                                       .toUtf8()));
    setServer(server.baseUrl());

    TNShownToasts toasts;
    for (const char* tab : { "CaptionTemplate", "Sticker", "Filter", "Effect" }) {
        CTNMaterialListWidgetBase* list = openTab(tab);
        ASSERT_NE(list, nullptr) << tab;
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->grid()->count() == 3; }, 20000)) << tab;
        QTest::qWait(300);
        EXPECT_TRUE(list->grid()->isVisible()) << tab;
        EXPECT_FALSE(list->emptyLabel()->isVisible()) << tab;
        saveScreenshot(m_panel.get(), QString::fromLatin1(tab));
    }
    EXPECT_TRUE(toasts.texts().isEmpty()) << qPrintable(toasts.texts().join(QLatin1Char('|')));
}

} // namespace
