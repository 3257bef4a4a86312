// SPDX-License-Identifier: MIT
// A Qt Widgets window with nothing in it, at kreslitko's size: what any Qt program pays to
// show a window, against which the bare window's five buttons and picture can be seen.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.setGeometry(198, 112, 467, 312);
    window.show();
    return QApplication::exec();
}
