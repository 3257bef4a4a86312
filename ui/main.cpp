// SPDX-License-Identifier: MIT
#include "ApplicationWindow.h"
#include "TApplication.h"
#include "Unit1.h"

// Sets up the application, shows one form and exits with the result of exec().
int main(int argc, char* argv[]) {
    kreslitko::TApplication::Prepare();
    kreslitko::TApplication application(argc, argv);
    // Declared after application, so it is destroyed first.
    kreslitko::TForm1 Form1;
    kreslitko::ShowMainWindow(Form1);
    return kreslitko::TApplication::exec();
}
