// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

#include <QImage>
#include <QTranslator>

namespace kreslitko {

// The program's 32 x 32, 16-colour icon.
QImage ProgramIcon();

// The application object: sets the program's icon, gives Qt's dialogs and the picture's spoken
// texts the user's language and, as a last net, reports an exception that escaped the handling of
// an event. Commands catch their own failures before they reach Qt's frames, so this net should
// never catch anything.
class TApplication : public QApplication {
    Q_OBJECT

public:
    // What must be settled before the application object exists. The program, every test and
    // every benchmark call it first, so that all of them run the configuration users get.
    static void Prepare();

    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    [[nodiscard]] int ExceptionsCaughtByNet() const { return exceptionsCaughtByNet; }

    // Qt's own translation of its dialogs, installed where one fits the user's languages.
    [[nodiscard]] QTranslator& QtTranslations() { return qtTranslations; }
    // The program's own translation, built in: what screen readers say of the picture. The
    // captions, the title and the error messages have none and stay as they are.
    [[nodiscard]] QTranslator& ProgramTranslations() { return programTranslations; }

private:
    int exceptionsCaughtByNet = 0;
    QTranslator qtTranslations;
    QTranslator programTranslations;
};

} // namespace kreslitko
