// SPDX-License-Identifier: MIT
// What a screen reader is told of the picture, in each language the program speaks, for every
// state the picture can be in: no sine curve or one of each colour, no figure or one of each
// line and fill colour, and, where there are both, either on top. No window: the texts come from
// the descriptions' own logic and the built-in catalogues.
#include "PictureContents.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include <array>

using namespace kreslitko;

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

// How a language says each part, written out by hand. {sine}, {figure} and {fill} stand for
// the parts that go in; the colours are in the order of kPenColours and kFillColours.
struct Grammar {
    const char* language;
    // Expected when Description() is given false, whatever has been drawn; empty is for true with
    // no drawing.
    QString nothingDrawn;
    QString empty;
    QString sineCurveAlone;
    QString figureAlone;
    // Named after what lies on top, not after what is said first: the Czech sentence for a curve
    // over a figure mentions the figure first. That is why the parts are named placeholders rather
    // than positions.
    QString sineCurveOverFigure;
    QString figureOverSineCurve;
    std::array<QString, 4> sineCurve;
    std::array<QString, 4> figure;
    std::array<QString, 4> fill;
};

// Each entry fills the fields of Grammar by position. Colours are written out inside whole phrases
// because they change with the grammar: the German curve is "einer roten Sinuskurve", while the
// fill is "Rot", and the Czech #3366ff follows its noun.
const std::array<Grammar, 3> kGrammars{{
    {"en",
     "Nothing drawn yet",
     "Empty white picture",
     "White picture with {sine}",
     "White picture with {figure}",
     "White picture with {sine} drawn over {figure}",
     "White picture with {figure}, drawn over {sine}",
     {"a black sine curve", "a red sine curve", "a white sine curve", "a #3366ff sine curve"},
     {"a black line, a red square and its circle filled with {fill}",
      "a red line, a red square and its circle filled with {fill}",
      "a white line, a red square and its circle filled with {fill}",
      "a #3366ff line, a red square and its circle filled with {fill}"},
     {"white", "black", "red", "#3366ff"}},
    {"cs",
     "Zatím není nic nakresleno",
     "Prázdný bílý obrázek",
     "Bílý obrázek, na kterém je {sine}",
     "Bílý obrázek, na kterém jsou {figure}",
     "Bílý obrázek, na kterém jsou {figure}, a přes ně je nakreslena {sine}",
     "Bílý obrázek, na kterém je {sine}, a přes ni jsou nakresleny {figure}",
     {"černá sinusoida", "červená sinusoida", "bílá sinusoida", "sinusoida barvy #3366ff"},
     {"černá čára, červený čtverec a do něj vepsaný kruh, oba vyplněné {fill}",
      "červená čára, červený čtverec a do něj vepsaný kruh, oba vyplněné {fill}",
      "bílá čára, červený čtverec a do něj vepsaný kruh, oba vyplněné {fill}",
      "čára barvy #3366ff, červený čtverec a do něj vepsaný kruh, oba vyplněné {fill}"},
     {"bílou barvou", "černou barvou", "červenou barvou", "barvou #3366ff"}},
    {"de",
     "Noch nichts gezeichnet",
     "Leeres weißes Bild",
     "Weißes Bild mit {sine}",
     "Weißes Bild mit {figure}",
     "Weißes Bild mit {sine}, gezeichnet über {figure}",
     "Weißes Bild mit {figure}, gezeichnet über {sine}",
     {"einer schwarzen Sinuskurve", "einer roten Sinuskurve", "einer weißen Sinuskurve",
      "einer Sinuskurve in #3366ff"},
     {"einer schwarzen Linie, einem roten Quadrat und dem Kreis darin, beide mit {fill} gefüllt",
      "einer roten Linie, einem roten Quadrat und dem Kreis darin, beide mit {fill} gefüllt",
      "einer weißen Linie, einem roten Quadrat und dem Kreis darin, beide mit {fill} gefüllt",
      "einer Linie in #3366ff, einem roten Quadrat und dem Kreis darin, beide mit {fill} "
      "gefüllt"},
     {"Weiß", "Schwarz", "Rot", "#3366ff"}},
}};

// Works on its own copy of the sentence. A placeholder that does not occur is simply not replaced,
// so a sentence with one part can be given an empty string for the other.
QString Filled(QString sentence, const QString& sine, const QString& figure) {
    return sentence.replace(QStringLiteral("{sine}"), sine)
        .replace(QStringLiteral("{figure}"), figure);
}

// A picture's state, drawn in order: the one on top comes last.
struct State {
    int sineCurve = -1; // index into kPenColours, -1 for none
    int line = -1;      // index into kPenColours, -1 for no figure
    // Read only where there is a figure, that is, where line is not negative.
    int fill = 0;       // index into kFillColours
    // Makes a difference to the sentence only where both drawings exist.
    bool sineCurveOnTop = false;
};

// An empty part stands for a drawing that is absent, and the fill goes into the figure before the
// figure goes into the sentence. In English, {1, 0, 2, true} gives "White picture with a red sine
// curve drawn over a black line, a red square and its circle filled with red".
QString Expected(const Grammar& grammar, const State& state) {
    const QString sine = state.sineCurve < 0 ? QString() : grammar.sineCurve.at(state.sineCurve);
    const QString figure =
        state.line < 0 ? QString()
                       : QString(grammar.figure.at(state.line))
                             .replace(QStringLiteral("{fill}"), grammar.fill.at(state.fill));
    if (!sine.isEmpty() && !figure.isEmpty()) {
        return Filled(state.sineCurveOnTop ? grammar.sineCurveOverFigure
                                           : grammar.figureOverSineCurve,
                      sine, figure);
    }
    if (!sine.isEmpty()) {
        return Filled(grammar.sineCurveAlone, sine, figure);
    }
    if (!figure.isEmpty()) {
        return Filled(grammar.figureAlone, sine, figure);
    }
    return grammar.empty;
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

// Gives each state a distinct label, so that a failure names it: {0, 1, 0, false} in Czech becomes
// "cs: red/white figure over black curve".
QByteArray RowName(const Grammar& grammar, const State& state) {
    QByteArray name = grammar.language;
    const QByteArray sine = state.sineCurve < 0
                                ? QByteArray()
                                : kPenColours.at(state.sineCurve).name + QByteArray(" curve");
    // The slash is a QByteArray because two plain character pointers cannot be joined with +.
    const QByteArray figure = state.line < 0 ? QByteArray()
                                             : kPenColours.at(state.line).name + QByteArray("/") +
                                                   kFillColours.at(state.fill).name + " figure";
    if (sine.isEmpty() && figure.isEmpty()) {
        return name + ": empty";
    }
    if (sine.isEmpty() || figure.isEmpty()) {
        return name + ": " + sine + figure;
    }
    return name + ": " +
           (state.sineCurveOnTop ? sine + " over " + figure : figure + " over " + sine);
}

// The program's catalogue for the language, as the application loads it.
class Speaking {
public:
    // For "cs" this loads kreslitko_cs.qm from the resources built into the program. If loading
    // fails, QVERIFY records it and returns before anything is installed.
    explicit Speaking(const char* language) {
        QVERIFY(translator.load(QStringLiteral(":/kreslitko/translations/kreslitko_%1.qm")
                                    .arg(QLatin1StringView(language))));
        QCoreApplication::installTranslator(&translator);
    }
    // Takes the language out again, so that the next row does not find it still installed. It also
    // has to happen before translator is destroyed, as the application holds a pointer to it.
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
        QTest::addColumn<int>("grammar");
        QTest::addColumn<State>("state");
        for (int grammar = 0; grammar < int(kGrammars.size()); ++grammar) {
            // Starts with the empty picture. The loops add 4 curves alone, then for each of the 16
            // figures 1 state alone and 8 with a curve, under or over it: 1 + 4 + 16 * 9 = 149
            // rows for each language.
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
            for (const State& state : states) {
                QTest::newRow(RowName(kGrammars.at(grammar), state).constData())
                    << grammar << state;
            }
        }
    }
    void everyStateInEveryLanguage() {
        QFETCH(int, grammar);
        QFETCH(State, state);
        // Has to stay alive until both descriptions have been made, since its destructor removes
        // the translator.
        const Speaking speaking(kGrammars.at(grammar).language);
        const PictureContents contents = Drawn(state);
        QCOMPARE(contents.Description(true), Expected(kGrammars.at(grammar), state));
        // The same contents must be passed over when the argument is false, even if they hold
        // drawings.
        QCOMPARE(contents.Description(false), kGrammars.at(grammar).nothingDrawn);
    }

    // Whole sentences as a reader hears them, and how commands in turn leave the picture: only
    // the latest of each drawing counts, and clearing forgets both.
    void sentencesAfterCommands_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("description");
        // s a sine curve, f a figure, c clearing; upper case in red (curve, figure's line),
        // lower case in black; the figures are filled with white.
        QTest::newRow("en latest of each counts")
            << QByteArray("en") << "sFSF"
            << "White picture with a red line, a red square and its circle filled with white, "
               "drawn over a red sine curve";
        // Clearing drops the black curve and the red figure, so the last S stands alone.
        QTest::newRow("en after clearing") << QByteArray("en") << "sFcS"
                                           << "White picture with a red sine curve";
        QTest::newRow("en cleared") << QByteArray("en") << "sFc"
                                    << "Empty white picture";
        QTest::newRow("cs plot over figure")
            << QByteArray("cs") << "fS"
            << "Bílý obrázek, na kterém jsou černá čára, červený čtverec a do něj vepsaný kruh, "
               "oba vyplněné bílou barvou, a přes ně je nakreslena červená sinusoida";
        QTest::newRow("cs figure over plot")
            << QByteArray("cs") << "SsF"
            << "Bílý obrázek, na kterém je černá sinusoida, a přes ni jsou nakresleny červená "
               "čára, červený čtverec a do něj vepsaný kruh, oba vyplněné bílou barvou";
        QTest::newRow("cs after clearing") << QByteArray("cs") << "fcs"
                                           << "Bílý obrázek, na kterém je černá sinusoida";
        QTest::newRow("de plot over figure")
            << QByteArray("de") << "fS"
            << "Weißes Bild mit einer roten Sinuskurve, gezeichnet über einer schwarzen Linie, "
               "einem roten Quadrat und dem Kreis darin, beide mit Weiß gefüllt";
        QTest::newRow("de figure over plot")
            << QByteArray("de") << "sF"
            << "Weißes Bild mit einer roten Linie, einem roten Quadrat und dem Kreis darin, "
               "beide mit Weiß gefüllt, gezeichnet über einer schwarzen Sinuskurve";
        QTest::newRow("de cleared") << QByteArray("de") << "sFc"
                                    << "Leeres weißes Bild";
    }
    void sentencesAfterCommands() {
        QFETCH(QByteArray, language);
        QFETCH(QString, steps);
        QFETCH(QString, description);
        const Speaking speaking(language.constData());
        PictureContents contents;
        for (const QChar step : steps) {
            // Case decides the pen colour alone; the step itself is chosen from the lower-case
            // letter, so "S" and "s" share a branch.
            const TColor pen = step.isUpper() ? clRed : clBlack;
            switch (step.toLower().toLatin1()) {
            case 's':
                contents.AddSineCurve(pen);
                break;
            case 'f':
                contents.AddFigure(pen, clWhite);
                break;
            // Reached by c, and by any letter other than s and f, so a mistyped step would clear
            // the contents.
            default:
                contents.Clear();
            }
        }
        QCOMPARE(contents.Description(true), description);
    }
};

// Sets up a QCoreApplication, which installing translators needs, but no window system.
QTEST_GUILESS_MAIN(PictureContentsTest)

#include "PictureContentsTest.moc"
