#include "TNBlockingRequest.h"
#include "CTNHttpTaskParameter.h"
#include "TNLoopbackTest.h"

namespace {

using TNBlockingRequestTest = TNLoopbackTest;

TEST_F(TNBlockingRequestTest, TheCallerGetsTheAnswerOnceTheRequestsThreadHasEnded)
{
    m_server.answer(QStringLiteral("/project/list"), STNScriptedReply::withBody("{\"code\":0}"));
    auto task = request(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("project/list?page=0")));
    EXPECT_TRUE(executeBlocking(task.get(), 20000));
    EXPECT_TRUE(task->getResponse()->success) << task->getResponse()->errorText.toStdString();
    EXPECT_EQ(task->getResponse()->body, QStringLiteral("{\"code\":0}"));
}

TEST_F(TNBlockingRequestTest, ASilentServerReleasesTheCallerAfterTheWait)
{
    STNScriptedReply silent = STNScriptedReply::withBody("{}");
    silent.stallAfterBytes = 0;
    m_server.answer(QStringLiteral("/resource/list"), silent);
    auto task = request(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("resource/list")));
    EXPECT_FALSE(executeBlocking(task.get(), 300));
    EXPECT_FALSE(task->getResponse()->success);
    EXPECT_TRUE(task->getResponse()->errorText.isEmpty());

    // A request that cannot be sent ends at once rather than at the end of the wait.
    auto unsendable = request(CTNHttpTaskParameter::Download, m_server.url(QStringLiteral("x")));
    EXPECT_TRUE(executeBlocking(unsendable.get(), 60000));
    EXPECT_FALSE(unsendable->getResponse()->success);
}

} // namespace
