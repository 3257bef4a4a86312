<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ" sourcelanguage="en">
<context>
    <name>PictureContents</name>
    <message>
        <source>black</source>
        <comment>colour of a line or of the sine curve</comment>
        <translation>černá</translation>
    </message>
    <message>
        <source>red</source>
        <comment>colour of a line or of the sine curve</comment>
        <translation>červená</translation>
    </message>
    <message>
        <source>white</source>
        <comment>colour of a line or of the sine curve</comment>
        <translation>bílá</translation>
    </message>
    <message>
        <source>black</source>
        <comment>fill colour</comment>
        <translation>černou barvou</translation>
    </message>
    <message>
        <source>red</source>
        <comment>fill colour</comment>
        <translation>červenou barvou</translation>
    </message>
    <message>
        <source>white</source>
        <comment>fill colour</comment>
        <translation>bílou barvou</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>fill colour given by its code, such as #3366ff</comment>
        <translation>barvou %1</translation>
    </message>
    <message>
        <source>Nothing drawn yet</source>
        <translation>Zatím není nic nakresleno</translation>
    </message>
    <message>
        <source>White picture with %1, drawn over %2</source>
        <comment>the sine curve, drawn over the figure</comment>
        <translation>Bílý obrázek, na kterém jsou %2, a přes ně je nakreslena %1</translation>
    </message>
    <message>
        <source>White picture with %1, drawn over %2</source>
        <comment>the figure, drawn over the sine curve</comment>
        <translation>Bílý obrázek, na kterém je %2 a přes ni jsou nakresleny %1</translation>
    </message>
    <message>
        <source>White picture with %1</source>
        <comment>the sine curve</comment>
        <translation>Bílý obrázek, na kterém je %1</translation>
    </message>
    <message>
        <source>White picture with %1</source>
        <comment>the figure</comment>
        <translation>Bílý obrázek, na kterém jsou %1</translation>
    </message>
    <message>
        <source>Empty white picture</source>
        <translation>Prázdný bílý obrázek</translation>
    </message>
    <message>
        <source>a %1 sine curve and a straight %1 line across it</source>
        <comment>a colour's name</comment>
        <translation>%1 sinusoida přeťatá rovnou čarou stejné barvy</translation>
    </message>
    <message>
        <source>a %1 sine curve and a straight %1 line across it</source>
        <comment>a colour code, such as #3366ff</comment>
        <translation>sinusoida barvy %1 přeťatá rovnou čarou stejné barvy</translation>
    </message>
    <message>
        <source>a %1 line, a red square and its circle filled with %2</source>
        <comment>a colour's name, then the fill colour</comment>
        <translation>%1 čára, červený čtverec a do něj vepsaný kruh, oba vyplněné %2</translation>
    </message>
    <message>
        <source>a %1 line, a red square and its circle filled with %2</source>
        <comment>a colour code, such as #3366ff, then the fill colour</comment>
        <translation>čára barvy %1, červený čtverec a do něj vepsaný kruh, oba vyplněné %2</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Drawing</source>
        <translation>Kresba</translation>
    </message>
</context>
</TS>
