// SPDX-License-Identifier: MIT
#include "FormDesign.h"

#include "Unit1.h"

#include <QFile>
#include <QXmlStreamReader>

#include <stdexcept>

namespace kreslitko::testing {

namespace {

// Turns a Qt Designer form file into a FormDesign with a forward-only XML reader, so data is taken
// in the order the file holds it. Read walks the children of the root element and hands each
// section it knows to a function that consumes that section up to its end tag, which leaves the
// reader ready for the next sibling. Connections are matched against controls already collected,
// so the widget tree has to precede them in the file. DesignedForm keeps the one parsed result,
// and callers share it by const reference.
QRect ReadRect(QXmlStreamReader& xml) {
    QRect rect;
    while (xml.readNextStartElement()) {
        // Reading the text moves the reader on to the end tag, which bears the same name as the
        // start tag, so the name tests below still work.
        const int value = xml.readElementText().toInt();
        if (xml.name() == u"x") {
            // Moving an edge keeps the size, so the four elements may come in any order: x 8 and
            // then width 75 gives left 8 and right 82, and so does the reverse.
            rect.moveLeft(value);
        } else if (xml.name() == u"y") {
            rect.moveTop(value);
        } else if (xml.name() == u"width") {
            rect.setWidth(value);
        } else if (xml.name() == u"height") {
            rect.setHeight(value);
        }
    }
    return rect;
}

void ReadProperty(QXmlStreamReader& xml, FormDesign::Control& control) {
    // A copy: the reader reuses the attribute's storage as it reads on.
    const QString property = xml.attributes().value(QLatin1String("name")).toString();
    // The loop ends at the property's own end tag; each branch must consume its whole child
    // element, or the loop would step into that child instead of on to the next one.
    while (xml.readNextStartElement()) {
        const bool placement =
            property == u"geometry" || property == QLatin1String(TForm1::kOuterGeometry);
        // Both property names fill the same field, so where a widget has both, the later one in
        // the file stands.
        if (placement && xml.name() == u"rect") {
            control.geometry = ReadRect(xml);
        } else if ((property == u"text" || property == u"windowTitle") && xml.name() == u"string") {
            control.caption = xml.readElementText();
        } else {
            xml.skipCurrentElement();
        }
    }
}

// Reads the widget whose start the reader stands on, and the widgets within it; the form is
// the outermost.
void ReadWidget(QXmlStreamReader& xml, FormDesign& design, bool isForm) {
    FormDesign::Control control{xml.attributes().value(QLatin1String("name")).toString(),
                                xml.attributes().value(QLatin1String("class")).toString(),
                                {},
                                {},
                                {}};
    bool holdsOthers = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"property") {
            ReadProperty(xml, control);
        } else if (xml.name() == u"widget") {
            holdsOthers = true;
            ReadWidget(xml, design, false);
        } else {
            xml.skipCurrentElement();
        }
    }
    // A container is dropped here, but the recursive calls have already stored the widgets within
    // it. Since a widget without children is stored at its end tag, the list keeps file order. The
    // form is kept even if it holds nothing.
    if (isForm) {
        design.form = control;
    } else if (!holdsOthers) {
        design.controls.push_back(control);
    }
}

void ReadTabOrder(QXmlStreamReader& xml, FormDesign& design) {
    while (xml.readNextStartElement()) {
        design.tabOrder.push_back(xml.readElementText());
    }
}

void ReadConnection(QXmlStreamReader& xml, FormDesign& design) {
    QString sender;
    QString signal;
    QString slot;
    while (xml.readNextStartElement()) {
        const QString text = xml.readElementText();
        if (xml.name() == u"sender") {
            sender = text;
        } else if (xml.name() == u"signal") {
            signal = text;
        } else if (xml.name() == u"slot") {
            // Keeps what stands before the first parenthesis: "Button1Click()" becomes
            // "Button1Click". The signal keeps its parentheses and is compared with them below.
            slot = text.section(QLatin1Char('('), 0, 0);
        }
    }
    for (FormDesign::Control& control : design.controls) {
        if (control.name == sender && signal == u"clicked()") {
            control.slot = slot;
        }
    }
}

FormDesign Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    FormDesign design;
    QXmlStreamReader xml(&file);
    xml.readNextStartElement(); // <ui>
    while (xml.readNextStartElement()) {
        if (xml.name() == u"widget") {
            ReadWidget(xml, design, true);
        } else if (xml.name() == u"tabstops") {
            ReadTabOrder(xml, design);
        } else if (xml.name() == u"connections") {
            while (xml.readNextStartElement()) {
                ReadConnection(xml, design);
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // readNextStartElement returns false on malformed XML just as it does at an end tag, so the
    // loops above simply stop. The reader's error state persists, so this one check covers all the
    // functions that share the reader.
    if (xml.hasError()) {
        throw std::runtime_error(path.toStdString() + ": " + xml.errorString().toStdString());
    }
    return design;
}

} // namespace

// Matches the exact class name, so a button of a derived class is left out; the result holds
// copies in file order.
std::vector<FormDesign::Control> FormDesign::Buttons() const {
    std::vector<Control> buttons;
    for (const Control& control : controls) {
        if (control.className == u"QPushButton") {
            buttons.push_back(control);
        }
    }
    return buttons;
}

const FormDesign& DesignedForm() {
    // Initialised on the first call; if Read throws, the object stays unmade and the next call
    // tries again.
    static const FormDesign design = Read(QStringLiteral(KRESLITKO_FORM_DESIGN));
    return design;
}

} // namespace kreslitko::testing
