// SPDX-License-Identifier: MIT
#include "TApplication.h"
#include "Unit1.h"

// Shows the form and runs the event loop; Prepare must precede the application object.
int main(int argc, char* argv[]) {
    kreslitko::TApplication::Prepare();
    kreslitko::TApplication application(argc, argv);
    kreslitko::TForm1 Form1;
    Form1.show();
    return kreslitko::TApplication::exec();
}
