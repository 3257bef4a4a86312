// SPDX-License-Identifier: MIT
// What a screen reader is told of the picture, in each language the program speaks, for every
// state the picture can be in: no sine curve or one of each colour, no figure or one of each
// line and fill colour, and, where there are both, either on top. No window: the texts come from
// the descriptions' own logic and the built-in catalogues, and are held to the table of texts
// that the end-to-end suite reads too.
#include "PictureContents.h"
#include "PictureTexts.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include <array>
#include <vector>

using namespace kreslitko;
using testing::PictureText;

namespace {

// Compares the spoken descriptions of the picture with sentences written out by hand. One test
// goes through the combinations of curve, figure, colours and stacking order: Drawn() builds the
// contents and Expected() puts the sentence together from the language's Grammar. The other
// replays short command strings against complete sentences. In both, a Speaking object has to
// exist before Description() is called, as it installs the translator. The colour here has no name
// in the texts, so it is described as #3366ff.
constexpr TColor kChosen = ColorFromRgb({0x33, 0x66, 0xff});

struct NamedColour {
    const char* name;
    TColor colour;
};

// The order differs from kFillColours: index 0 is black for a pen but white for a fill. A new
// colour needs an entry at the same index in each Grammar.
constexpr std::array<NamedColour, 4> kPenColours{
    {{"black", clBlack}, {"red", clRed}, {"white", clWhite}, {"chosen", kChosen}}};
constexpr std::array<NamedColour, 4> kFillColours{
    {{"white", clWhite}, {"black", clBlack}, {"red", clRed}, {"chosen", kChosen}}};

const std::array<QString, 3> kLanguages{QStringLiteral("en"), QStringLiteral("cs"),
                                        QStringLiteral("de")};

// A picture's state, drawn in order: the one on top comes last.
struct State {
    int sineCurve = -1; // index into kPenColours, -1 for none
    int line = -1;      // index into kPenColours, -1 for no figure
    // Read only where there is a figure, that is, where line is not negative.
    int fill = 0;       // index into kFillColours
    // Makes a difference to the sentence only where both drawings exist.
    bool sineCurveOnTop = false;
};

// The state as the table of texts names it: "red curve over black/white figure".
QString StateName(const State& state) {
    const QString sine = state.sineCurve < 0
                             ? QString()
                             : QLatin1String(kPenColours.at(state.sineCurve).name) + " curve";
    const QString figure = state.line < 0
                               ? QString()
                               : QLatin1String(kPenColours.at(state.line).name) + "/" +
                                     QLatin1String(kFillColours.at(state.fill).name) + " figure";
    if (sine.isEmpty() && figure.isEmpty()) {
        return QStringLiteral("empty");
    }
    if (sine.isEmpty() || figure.isEmpty()) {
        return sine + figure;
    }
    return state.sineCurveOnTop ? sine + " over " + figure : figure + " over " + sine;
}

std::vector<State> EveryState() {
    std::vector<State> states{State{}};
    for (int sine = 0; sine < int(kPenColours.size()); ++sine) {
        states.push_back({sine, -1, 0, false});
    }
    for (int line = 0; line < int(kPenColours.size()); ++line) {
        for (int fill = 0; fill < int(kFillColours.size()); ++fill) {
            states.push_back({-1, line, fill, false});
            for (int sine = 0; sine < int(kPenColours.size()); ++sine) {
                states.push_back({sine, line, fill, false});
                states.push_back({sine, line, fill, true});
            }
        }
    }
    return states;
}

// The order of the Add calls is what tells PictureContents which drawing is on top, so the curve
// is added either before the figure or after it, never both.
PictureContents Drawn(const State& state) {
    PictureContents contents;
    const auto addSineCurve = [&] {
        if (state.sineCurve >= 0) {
            contents.AddSineCurve(kPenColours.at(state.sineCurve).colour);
        }
    };
    if (!state.sineCurveOnTop) {
        addSineCurve();
    }
    if (state.line >= 0) {
        contents.AddFigure(kPenColours.at(state.line).colour, kFillColours.at(state.fill).colour);
    }
    if (state.sineCurveOnTop) {
        addSineCurve();
    }
    return contents;
}

// The program's catalogue for the language, as the application loads it.
class Speaking {
public:
    explicit Speaking(const QString& language) {
        QVERIFY(translator.load(
            QStringLiteral(":/kreslitko/translations/kreslitko_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
    }
    ~Speaking() { QCoreApplication::removeTranslator(&translator); }
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;

private:
    QTranslator translator;
};

} // namespace

// Lets State be a test data column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(State)

class PictureContentsTest : public QObject {
    Q_OBJECT

private slots:
    void everyStateInEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<State>("state");
        for (const QString& language : kLanguages) {
            for (const State& state : EveryState()) {
                QTest::newRow(qPrintable(language + ": " + StateName(state))) << language << state;
            }
        }
    }
    void everyStateInEveryLanguage() {
        QFETCH(QString, language);
        QFETCH(State, state);
        const Speaking speaking(language);
        const PictureContents contents = Drawn(state);
        QCOMPARE(contents.Description(true), PictureText(StateName(state), language));
        QCOMPARE(contents.Description(false),
                 PictureText(QStringLiteral("nothing drawn"), language));
    }

    // The table holds no text that no state of the picture gives.
    void theTableHoldsEveryStateAndNothingElse() {
        QStringList states{QStringLiteral("name"), QStringLiteral("nothing drawn")};
        for (const State& state : EveryState()) {
            states.append(StateName(state));
        }
        QCOMPARE(testing::PictureTextStates(), states);
    }

    // A reader speaks the name and then the role: a name that is the role's own word, as
    // "Picture" was, is heard twice ("Picture image", "Obrázek obrázek", "Bild Bild").
    void theNameIsNotTheRolesWord_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("roleWords");
        QTest::newRow("en") << QStringLiteral("en")
                            << QStringList{QStringLiteral("image"), QStringLiteral("picture")};
        QTest::newRow("cs") << QStringLiteral("cs") << QStringList{QStringLiteral("obrázek")};
        QTest::newRow("de") << QStringLiteral("de") << QStringList{QStringLiteral("bild")};
    }
    void theNameIsNotTheRolesWord() {
        QFETCH(QString, language);
        QFETCH(QStringList, roleWords);
        const QString name = PictureText(QStringLiteral("name"), language);
        QVERIFY(!name.isEmpty());
        QVERIFY2(!roleWords.contains(name.toLower()), qPrintable(name));
    }

    // How commands in turn leave the picture: only the latest of each drawing counts, and
    // clearing forgets both.
    void descriptionAfterCommands_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("state");
        // s a sine curve, f a figure, c clearing; upper case in red (curve, figure's line),
        // lower case in black; the figures are filled with white.
        QTest::newRow("latest of each counts") << "sFSF"
                                               << "red/white figure over red curve";
        QTest::newRow("sine curve over figure") << "fS"
                                                << "red curve over black/white figure";
        QTest::newRow("figure over sine curve") << "SsF"
                                                << "red/white figure over black curve";
        QTest::newRow("after clearing") << "sFcS"
                                        << "red curve";
        QTest::newRow("cleared") << "sFc"
                                 << "empty";
    }
    void descriptionAfterCommands() {
        QFETCH(QString, steps);
        QFETCH(QString, state);
        PictureContents contents;
        for (const QChar step : steps) {
            const TColor pen = step.isUpper() ? clRed : clBlack;
            switch (step.toLower().toLatin1()) {
            case 's':
                contents.AddSineCurve(pen);
                break;
            case 'f':
                contents.AddFigure(pen, clWhite);
                break;
            default:
                contents.Clear();
            }
        }
        for (const QString& language : kLanguages) {
            const Speaking speaking(language);
            QCOMPARE(contents.Description(true), PictureText(state, language));
        }
    }
};

// Sets up a QCoreApplication, which installing translators needs, but no window system.
QTEST_GUILESS_MAIN(PictureContentsTest)

#include "PictureContentsTest.moc"
