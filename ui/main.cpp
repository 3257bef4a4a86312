#include "TApplication.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
    // The layout scales itself from the screen's logical resolution; Qt must not scale again.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Under GNOME and its kin Qt would load the GTK platform theme, doubling the time to the
    // first frame for nothing this program uses; a theme the user names is still honoured.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME")) {
        QGuiApplication::setDesktopSettingsAware(false);
    }
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    kreslitko::TApplication application(argc, argv);
    kreslitko::TForm1 Form1;
    Form1.show();
    return kreslitko::TApplication::exec();
}
