<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>PictureContents</name>
    <message>
        <source>black</source>
        <comment>colour of a line or of the sine curve</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>red</source>
        <comment>colour of a line or of the sine curve</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>white</source>
        <comment>colour of a line or of the sine curve</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>black</source>
        <comment>fill colour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>red</source>
        <comment>fill colour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>white</source>
        <comment>fill colour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>fill colour given by its code, such as #3366ff</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing drawn yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White picture with %1, drawn over %2</source>
        <comment>the sine curve, drawn over the figure</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White picture with %1, drawn over %2</source>
        <comment>the figure, drawn over the sine curve</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White picture with %1</source>
        <comment>the sine curve</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White picture with %1</source>
        <comment>the figure</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty white picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a %1 sine curve and a straight %1 line across it</source>
        <comment>a colour's name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a %1 sine curve and a straight %1 line across it</source>
        <comment>a colour code, such as #3366ff</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a %1 line, a red square and its circle filled with %2</source>
        <comment>a colour's name, then the fill colour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a %1 line, a red square and its circle filled with %2</source>
        <comment>a colour code, such as #3366ff, then the fill colour</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Drawing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
