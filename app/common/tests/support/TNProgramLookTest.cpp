#include "TNProgramLookTest.h"

#include "TNApplicationLook.h"

#include <QApplication>
#include <QTest>

TNProgramLook::TNProgramLook()
    : m_font(QApplication::font())
    , m_styleSheet(qApp->styleSheet())
{
    setApplicationFont();
    loadApplicationStyleSheet();
}

TNProgramLook::~TNProgramLook()
{
    qApp->setStyleSheet(m_styleSheet);
    QApplication::setFont(m_font);
}

void TNProgramLookTest::SetUp()
{
    m_look.emplace();
}

void TNProgramLookTest::TearDown()
{
    m_look.reset();
}

void TNWindowTest::SetUp()
{
    TNProgramLookTest::SetUp();
    m_window.setGeometry(60, 40, 640, 400);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
}
