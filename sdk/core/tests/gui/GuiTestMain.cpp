// The GUI-thread tests need the one QCoreApplication of the process, made by the thread that runs the
// tests, which thereby is the GUI thread.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
