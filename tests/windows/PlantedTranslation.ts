<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A translation of Qt's colour chooser planted where Qt would look for its translations if it
     took the folder above the program as its prefix. -->
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>QColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Planted</translation>
    </message>
</context>
</TS>
