#pragma once
#include <QApplication>

// One application object per test program, made on first use (tests run headless).
inline void EnsureQtApp()
{
    static int argc = 1;
    static char name[] = "quorvi-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)app;
}
