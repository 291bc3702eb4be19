#include "TNProgramLookTest.h"

#include "TNApplicationLook.h"

#include <QApplication>
#include <QTest>

void TNProgramLookTest::SetUp()
{
    m_font = QApplication::font();
    m_styleSheet = qApp->styleSheet();
    setApplicationFont();
    loadApplicationStyleSheet();
}

void TNProgramLookTest::TearDown()
{
    qApp->setStyleSheet(m_styleSheet);
    QApplication::setFont(m_font);
}

void TNWindowTest::SetUp()
{
    TNProgramLookTest::SetUp();
    m_window.setGeometry(60, 40, 640, 400);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
}
