<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
    <context>
        <name>ConfigurationLock</name>
        <message>
            <location filename="../configurator/ConfigurationLock.cpp" line="76" />
            <source>The configuration in "%1" cannot be locked for this configurator: %2 cannot be created: %3.</source>
            <translation>Die Konfiguration in "%1" kann für diesen Konfigurator nicht gesperrt werden: %2 kann nicht angelegt werden: %3.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationLock.cpp" line="90" />
            <source>The configuration in "%1" is open in another configurator: %2 (process %3 on %4). Close it there first; nothing was changed here.</source>
            <translation>Die Konfiguration in "%1" ist in einem anderen Konfigurator geöffnet: %2 (Prozess %3 auf %4). Schließen Sie sie zuerst dort; hier wurde nichts geändert.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationLock.cpp" line="94" />
            <source>a program</source>
            <translation>ein Programm</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationLock.cpp" line="95" />
            <source>this computer</source>
            <translation>diesem Computer</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationLock.cpp" line="110" />
            <source>The configuration in "%1" is locked by %2, which names no owner. If no configurator has it open, delete that file.</source>
            <translation>Die Konfiguration in "%1" ist durch %2 gesperrt, die keinen Besitzer nennt. Wenn kein Konfigurator sie geöffnet hat, löschen Sie diese Datei.</translation>
        </message>
    </context>
    <context>
        <name>ConfigurationReader</name>
        <message>
            <location filename="../configurator/ConfigurationReader.cpp" line="130" />
            <source>%1 is %2 bytes long; a configuration document has at most %3 bytes (%4 MiB).</source>
            <translation>%1 ist %2 Bytes lang; ein Konfigurationsdokument hat höchstens %3 Bytes (%4 MiB).</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationReader.cpp" line="152" />
            <location filename="../configurator/ConfigurationReader.cpp" line="259" />
            <source>%1 is not an XML document: %2 (line %3, column %4).</source>
            <translation>%1 ist kein XML-Dokument: %2 (Zeile %3, Spalte %4).</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationReader.cpp" line="171" />
            <source>%1 is not valid UTF-8: the byte 0x%2 at line %3, column %4 is not part of a UTF-8 character. A document in another encoding names it in its XML declaration, such as &lt;?xml version="1.0" encoding="ISO-8859-1"?&gt;.</source>
            <translation>%1 ist kein gültiges UTF-8: Das Byte 0x%2 in Zeile %3, Spalte %4 gehört zu keinem UTF-8-Zeichen. Ein Dokument in einer anderen Kodierung nennt sie in seiner XML-Deklaration, etwa &lt;?xml version="1.0" encoding="ISO-8859-1"?&gt;.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationReader.cpp" line="199" />
            <source>%1 holds the character U+%2, which an XML document cannot hold (line %3, column %4).</source>
            <translation>%1 enthält das Zeichen U+%2, das ein XML-Dokument nicht enthalten kann (Zeile %3, Spalte %4).</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationReader.cpp" line="212" />
            <source>%1 nests its elements deeper than %2 levels (line %3, column %4); a configuration document has at most %2.</source>
            <translation>%1 verschachtelt seine Elemente tiefer als %2 Ebenen (Zeile %3, Spalte %4); ein Konfigurationsdokument hat höchstens %2.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationReader.cpp" line="250" />
            <source>%1 holds a document type declaration (line %2, column %3) with declarations of its own. They and its entities would be lost on saving, so the configurator does not open such a document.</source>
            <translation>%1 enthält eine Dokumenttyp-Deklaration (Zeile %2, Spalte %3) mit eigenen Deklarationen. Diese und ihre Entitäten gingen beim Speichern verloren, daher öffnet der Konfigurator ein solches Dokument nicht.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationReader.cpp" line="255" />
            <source>%1 refers to the entity "%2" that it does not declare (line %3, column %4).</source>
            <translation>%1 verweist auf die Entität "%2", die es nicht deklariert (Zeile %3, Spalte %4).</translation>
        </message>
    </context>
    <context>
        <name>ConfigurationSerializer</name>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="117" />
            <source>A CDATA section in %1 holds the character U+%2, which an XML document cannot hold.</source>
            <translation>Ein CDATA-Abschnitt in %1 enthält das Zeichen U+%2, das ein XML-Dokument nicht enthalten kann.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="124" />
            <source>A CDATA section in %1 holds "]]&gt;", which would end it early.</source>
            <translation>Ein CDATA-Abschnitt in %1 enthält "]]&gt;", was ihn vorzeitig beenden würde.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="134" />
            <source>A comment in %1 holds the character U+%2, which an XML document cannot hold.</source>
            <translation>Ein Kommentar in %1 enthält das Zeichen U+%2, das ein XML-Dokument nicht enthalten kann.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="141" />
            <source>A comment in %1 holds "--" or ends with "-", which an XML comment cannot.</source>
            <translation>Ein Kommentar in %1 enthält "--" oder endet mit "-", was ein XML-Kommentar nicht kann.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="154" />
            <source>The processing instruction "%1" in %2 holds the character U+%3, which an XML document cannot hold.</source>
            <translation>Die Verarbeitungsanweisung "%1" in %2 enthält das Zeichen U+%3, das ein XML-Dokument nicht enthalten kann.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="163" />
            <source>The processing instruction "%1" in %2 cannot be written as it stands.</source>
            <translation>Die Verarbeitungsanweisung "%1" in %2 kann so nicht geschrieben werden.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="172" />
            <source>%1 refers to the entity "%2", which the configurator does not write.</source>
            <translation>%1 verweist auf die Entität "%2", die der Konfigurator nicht schreibt.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="176" />
            <source>The document has a document type declaration, which the configurator does not write.</source>
            <translation>Das Dokument hat eine Dokumenttyp-Deklaration, die der Konfigurator nicht schreibt.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="700" />
            <source>The document holds characters that the encoding %1 it was read in cannot represent; it was saved as UTF-8, and its XML declaration says so.</source>
            <translation>Das Dokument enthält Zeichen, die seine Kodierung %1, in der es gelesen wurde, nicht darstellen kann; es wurde als UTF-8 gespeichert, und seine XML-Deklaration sagt das.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="180" />
            <source>%1 holds a node of type %2, which a configuration document cannot hold.</source>
            <translation>%1 enthält einen Knoten des Typs %2, den ein Konfigurationsdokument nicht enthalten kann.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="189" />
            <source>The text in %1 holds the character U+%2, which an XML document cannot hold.</source>
            <translation>Der Text in %1 enthält das Zeichen U+%2, das ein XML-Dokument nicht enthalten kann.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="213" />
            <source>The element %1 is nested deeper than %2 levels.</source>
            <translation>Das Element %1 ist tiefer als %2 Ebenen verschachtelt.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="218" />
            <source>An element in %1 has no name.</source>
            <translation>Ein Element in %1 hat keinen Namen.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="221" />
            <source>The name of the element %1 holds the character U+%2, which an XML document cannot hold.</source>
            <translation>Der Name des Elements %1 enthält das Zeichen U+%2, das ein XML-Dokument nicht enthalten kann.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="241" />
            <source>The attribute %1 of the element %2 holds the character U+%3, which an XML document cannot hold.</source>
            <translation>Das Attribut %1 des Elements %2 enthält das Zeichen U+%3, das ein XML-Dokument nicht enthalten kann.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="336" />
            <source>%1 has %2 children in one and %3 in the other.</source>
            <translation>%1 hat im einen %2 Kinder und im anderen %3.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="342" />
            <source>child %1 of %2</source>
            <translation>Kind %1 von %2</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="345" />
            <source>The %1 is of another kind.</source>
            <translation>Das %1 ist von anderer Art.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="349" />
            <source>The text of the %1 differs.</source>
            <translation>Der Text des %1 unterscheidet sich.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="357" />
            <source>The %1 has another name.</source>
            <translation>Das %1 hat einen anderen Namen.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="359" />
            <source>The attributes of %1 differ.</source>
            <translation>Die Attribute von %1 unterscheiden sich.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSerializer.cpp" line="368" />
            <location filename="../configurator/ConfigurationSerializer.cpp" line="372" />
            <source>The %1 differs.</source>
            <translation>Das %1 unterscheidet sich.</translation>
        </message>
    </context>
    <context>
        <name>ConfigurationSession</name>
        <message>
            <location filename="../configurator/ConfigurationSession.cpp" line="106" />
            <source>The plug-in refused the configuration "%1" (result 0x%2).</source>
            <translation>Das Plug-in hat die Konfiguration "%1" abgelehnt (Ergebnis 0x%2).</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationSession.cpp" line="136" />
            <source>The configuration "%1" was not saved: its settings are not valid.</source>
            <translation>Die Konfiguration "%1" wurde nicht gespeichert: ihre Einstellungen sind ungültig.</translation>
        </message>
    </context>
    <context>
        <name>ConfigurationStore</name>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="43" />
            <source>A configuration needs a name.</source>
            <translation>Eine Konfiguration braucht einen Namen.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="45" />
            <source>A configuration name cannot begin or end with a space.</source>
            <translation>Ein Konfigurationsname darf nicht mit einem Leerzeichen beginnen oder enden.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="49" />
            <source>"%1" cannot be the name of a folder.</source>
            <translation>"%1" kann nicht der Name eines Ordners sein.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="59" />
            <source>The configuration folder "%1" does not exist.</source>
            <translation>Der Konfigurationsordner "%1" existiert nicht.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="61" />
            <source>"%1" is not a folder.</source>
            <translation>"%1" ist kein Ordner.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="72" />
            <source>The folder "%1" holds no configuration document (%2).</source>
            <translation>Der Ordner "%1" enthält kein Konfigurationsdokument (%2).</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="81" />
            <source>The configuration document cannot be read: %1.</source>
            <translation>Das Konfigurationsdokument kann nicht gelesen werden: %1.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="88" />
            <source>"%1" is not a configuration document: its root element is &lt;%2&gt;, expected &lt;%3&gt;.</source>
            <translation>"%1" ist kein Konfigurationsdokument: sein Wurzelelement ist &lt;%2&gt;, erwartet wird &lt;%3&gt;.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="99" />
            <source>The configuration document "%1" cannot be written: %2.</source>
            <translation>Das Konfigurationsdokument "%1" kann nicht geschrieben werden: %2.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="103" />
            <source>its folder does not exist</source>
            <translation>sein Ordner existiert nicht</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="106" />
            <source>a folder stands in its place</source>
            <translation>an seiner Stelle steht ein Ordner</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="124" />
            <source>The configuration document "%1" was not written: %2 The file on disk is unchanged.</source>
            <translation>Das Konfigurationsdokument "%1" wurde nicht geschrieben: %2 Die Datei auf dem Datenträger ist unverändert.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="139" />
            <source>only %1 of %2 bytes reached the disk</source>
            <translation>nur %1 von %2 Bytes erreichten den Datenträger</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="145" />
            <source>the new version of "%1" cannot be read back: %2</source>
            <translation>die neue Fassung von "%1" kann nicht zurückgelesen werden: %2</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="143" />
            <source>the new version of "%1" does not read back: %2</source>
            <translation>die neue Fassung von "%1" lässt sich nicht zurücklesen: %2</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="147" />
            <source>the new version of "%1" reads back as another document: %2</source>
            <translation>die neue Fassung von "%1" liest sich als ein anderes Dokument: %2</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="153" />
            <source>The configuration was not saved: %1. The document on disk is unchanged.</source>
            <translation>Die Konfiguration wurde nicht gespeichert: %1. Das Dokument auf dem Datenträger ist unverändert.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="174" />
            <location filename="../configurator/ConfigurationStore.cpp" line="206" />
            <location filename="../configurator/ConfigurationStore.cpp" line="227" />
            <source>A configuration named "%1" already exists in "%2".</source>
            <translation>Eine Konfiguration namens "%1" existiert bereits in "%2".</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="186" />
            <location filename="../configurator/ConfigurationStore.cpp" line="200" />
            <source>The configurations folder "%1" cannot be created: %2.</source>
            <translation>Der Konfigurationenordner "%1" kann nicht angelegt werden: %2.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="210" />
            <source>The folder "%1" cannot be created: %2.</source>
            <translation>Der Ordner "%1" kann nicht angelegt werden: %2.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfigurationStore.cpp" line="232" />
            <source>The configuration "%1" cannot be renamed to "%2": %3.</source>
            <translation>Die Konfiguration "%1" kann nicht in "%2" umbenannt werden: %3.</translation>
        </message>
        <message>
            <source>The configuration cannot be saved: %1.</source>
            <translation>Die Konfiguration kann nicht gespeichert werden: %1.</translation>
        </message>
    </context>
    <context>
        <name>ConfiguratorApplication</name>
        <message>
            <source>Discovery registration was switched off: %1.</source>
            <translation>Die Registrierung beim Discovery-Server wurde ausgeschaltet: %1.</translation>
        </message>
        <message>
            <source>the trust exchange with the discovery server failed (see the plug-in's log above)</source>
            <translation>der Austausch der Zertifikate mit dem Discovery-Server ist gescheitert (siehe die Meldung des Plug-ins darüber)</translation>
        </message>
        <message>
            <source>Running as root: files written for %1</source>
            <translation>Als root ausgeführt: Dateien für %1 geschrieben</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorApplication.cpp" line="79" />
            <source>Try "%1 --help".</source>
            <translation>Siehe "%1 --help".</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorApplication.cpp" line="86" />
            <source>The window cannot be shown: no display is set (DISPLAY or WAYLAND_DISPLAY). Use --complete or --screenshot, or start the configurator on a display.</source>
            <translation>Das Fenster kann nicht angezeigt werden: Es ist kein Bildschirm eingestellt (DISPLAY oder WAYLAND_DISPLAY). Verwenden Sie --complete oder --screenshot, oder starten Sie den Konfigurator auf einem Bildschirm.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorApplication.cpp" line="117" />
            <source>The language catalogue %1 is missing; the texts stay English.</source>
            <translation>Der Sprachkatalog %1 fehlt; die Texte bleiben englisch.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorApplication.cpp" line="156" />
            <source>Saved %1</source>
            <translation>Gespeichert: %1</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorApplication.cpp" line="192" />
            <source>The screenshot cannot be written to %1.</source>
            <translation>Das Bildschirmfoto kann nicht nach %1 geschrieben werden.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorApplication.cpp" line="196" />
            <source>Screenshot: %1</source>
            <translation>Bildschirmfoto: %1</translation>
        </message>
        <message>
            <source>Stopped by %1: any certificate generator still at work was ended and its private folder removed; no file was left half-written.</source>
            <translation>Durch %1 beendet: Ein etwa noch laufender Zertifikatsgenerator wurde beendet und sein privater Ordner entfernt; keine Datei blieb halb geschrieben.</translation>
        </message>
    </context>
    <context>
        <name>ConfiguratorMainWindow</name>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.cpp" line="99" />
            <source>Created the configuration "%1".</source>
            <translation>Die Konfiguration "%1" wurde angelegt.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.cpp" line="135" />
            <source>Saved %1.</source>
            <translation>%1 gespeichert.</translation>
        </message>
        <message>
            <source>The name &quot;%1&quot; holds characters outside a-z, A-Z, 0-9, &apos;-&apos;, &apos;.&apos;, &apos;_&apos;, &apos;~&apos; and space. The OPC UA server may not work with such a configuration name.
Rename the configuration anyway?</source>
            <translation>Der Name „%1“ enthält Zeichen außer a-z, A-Z, 0-9, &apos;-&apos;, &apos;.&apos;, &apos;_&apos;, &apos;~&apos; und Leerzeichen. Der OPC-UA-Server arbeitet mit einem solchen Konfigurationsnamen vielleicht nicht.
Die Konfiguration trotzdem umbenennen?</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.cpp" line="172" />
            <source>The configuration "%1" has unsaved changes.
Do you want to save them?</source>
            <translation>Die Konfiguration "%1" enthält ungespeicherte Änderungen.
Möchten Sie sie speichern?</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.cpp" line="215" />
            <source>New configuration</source>
            <translation>Neue Konfiguration</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.cpp" line="216" />
            <source>Name of the new configuration (a folder in %1):</source>
            <translation>Name der neuen Konfiguration (ein Ordner in %1):</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.cpp" line="226" />
            <source>Open configuration</source>
            <translation>Konfiguration öffnen</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.cpp" line="227" />
            <source>Configuration documents (%1)</source>
            <translation>Konfigurationsdokumente (%1)</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.cpp" line="241" />
            <source>Rename configuration</source>
            <translation>Konfiguration umbenennen</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.cpp" line="241" />
            <source>New name:</source>
            <translation>Neuer Name:</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.cpp" line="258" />
            <source>The host name of this computer is taken over when the configuration is saved.</source>
            <translation>Der Hostname dieses Computers wird beim Speichern der Konfiguration übernommen.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.cpp" line="275" />
            <source>The language catalogue %1 is missing or damaged.</source>
            <translation>Der Sprachkatalog %1 fehlt oder ist beschädigt.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.cpp" line="324" />
            <source>Configurator</source>
            <translation>Konfigurator</translation>
        </message>
    </context>
    <context>
        <name>ConfiguratorMainWindowClass</name>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="14" />
            <source>Configurator</source>
            <translation>Konfigurator</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="37" />
            <source>No configuration is open.
Create one with File &gt; New or open one with File &gt; Open.</source>
            <translation>Keine Konfiguration ist geöffnet.
Legen Sie eine mit Datei &gt; Neu an oder öffnen Sie eine mit Datei &gt; Öffnen.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="81" />
            <source>Fi&amp;le</source>
            <translation>&amp;Datei</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="95" />
            <source>&amp;Language</source>
            <translation>&amp;Sprache</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="94" />
            <source>&amp;Settings</source>
            <translation>Ein&amp;stellungen</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="108" />
            <source>&amp;Help</source>
            <translation>&amp;Hilfe</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="194" />
            <source>Configurator &amp;Help</source>
            <translation>&amp;Hilfe zum Konfigurator</translation>
        </message>
        <message>
            <source>&amp;Page Help</source>
            <translation>Hilfe zur &amp;Seite</translation>
        </message>

        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="106" />
            <source>&amp;New...</source>
            <translation>&amp;Neu...</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="109" />
            <source>Ctrl+N</source>
            <translation>Ctrl+N</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="114" />
            <source>&amp;Open...</source>
            <translation>Ö&amp;ffnen...</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="117" />
            <source>Ctrl+O</source>
            <translation>Ctrl+O</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="122" />
            <source>&amp;Save</source>
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="125" />
            <source>Ctrl+S</source>
            <translation>Ctrl+S</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="130" />
            <source>&amp;Rename...</source>
            <translation>&amp;Umbenennen...</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="133" />
            <source>F2</source>
            <translation>F2</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="138" />
            <source>&amp;Close</source>
            <translation>S&amp;chließen</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="141" />
            <source>Ctrl+W</source>
            <translation>Ctrl+W</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="146" />
            <source>Refresh &amp;host name</source>
            <translation>&amp;Hostnamen aktualisieren</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="149" />
            <source>Take the host name of this computer into the server endpoint and certificate when the configuration is saved</source>
            <translation>Den Hostnamen dieses Computers beim Speichern der Konfiguration in den Server-Endpunkt und das Zertifikat übernehmen</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="154" />
            <source>&amp;Quit</source>
            <translation>&amp;Beenden</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="157" />
            <source>Ctrl+Q</source>
            <translation>Ctrl+Q</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="190" />
            <source>F1</source>
            <translation>F1</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="155" />
            <source>Chec&amp;k Configuration...</source>
            <translation>Konfiguration &amp;prüfen...</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorMainWindow.ui" line="158" />
            <source>Check the saved configuration for what clients will meet and show the connection card</source>
            <translation>Die gespeicherte Konfiguration darauf prüfen, was Clients vorfinden werden, und die Verbindungskarte zeigen</translation>
        </message>
    </context>
    <context>
        <name>ConfiguratorOptions</name>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="51" />
            <source>Configurator: opens configurations and lets the OPC UA server plug-in edit them.
A configuration is a folder inside a configurations folder; the folder's name is the configuration's name and it holds the document %1 (root element &lt;%2&gt;).

Environment:
  %3  folder holding the certificate generator (OPC Foundation/UA/v1.0/Bin/Opc.Ua.CertificateGenerator.exe);
      when unset: %4
  %5  folder holding the discovery server's ini file (OPC Foundation/UA/Discovery/ualds.ini);
      when unset: %6</source>
            <translation>Konfigurator: öffnet Konfigurationen und lässt das OPC-UA-Server-Plug-in sie bearbeiten.
Eine Konfiguration ist ein Ordner in einem Konfigurationsordner; der Name des Ordners ist der Name der Konfiguration, und er enthält das Dokument %1 (Wurzelelement &lt;%2&gt;).

Umgebung:
  %3  Ordner mit dem Zertifikatsgenerator (OPC Foundation/UA/v1.0/Bin/Opc.Ua.CertificateGenerator.exe);
      wenn nicht gesetzt: %4
  %5  Ordner mit der ini-Datei des Discovery-Servers (OPC Foundation/UA/Discovery/ualds.ini);
      wenn nicht gesetzt: %6</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="72" />
            <source>Folder holding %1 (default: %2).</source>
            <translation>Ordner, der %1 enthält (Vorgabe: %2).</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="75" />
            <location filename="../configurator/ConfiguratorOptions.cpp" line="87" />
            <location filename="../configurator/ConfiguratorOptions.cpp" line="97" />
            <source>folder</source>
            <translation>Ordner</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="77" />
            <source>Port a new server endpoint gets (default: 4840).</source>
            <translation>Port, den ein neuer Server-Endpunkt erhält (Vorgabe: 4840).</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="78" />
            <source>port</source>
            <translation>Port</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="80" />
            <source>User interface language: en or de (default: en).</source>
            <translation>Sprache der Oberfläche: en oder de (Vorgabe: en).</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="81" />
            <source>language</source>
            <translation>Sprache</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="84" />
            <source>Configurations folder that File &gt; New and Open start in (default: %1; opening a configuration makes its parent folder the configurations folder).</source>
            <translation>Konfigurationsordner, in dem Datei &gt; Neu und Öffnen beginnen (Vorgabe: %1; das Öffnen einer Konfiguration macht ihren übergeordneten Ordner zum Konfigurationsordner).</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="90" />
            <source>Without a window: open the configuration in &lt;folder&gt;, let the plug-in complete it (defaults, certificates, trust exchange), save it silently and print a summary. Messages go to standard error. Exit code 0 when saved, 2 when the plug-in's validation refused (the document is not written), 3 when saved but the plug-in reported an error, 1 for anything else (the document stays as it was; a configuration open in another configurator or whose document cannot be written is refused before the plug-in loads it).</source>
            <translation>Ohne Fenster: die Konfiguration in &lt;folder&gt; öffnen, vom Plug-in vervollständigen lassen (Vorgaben, Zertifikate, Vertrauensaustausch), still speichern und eine Zusammenfassung ausgeben. Meldungen gehen an die Standardfehlerausgabe. Exit-Code 0 wenn gespeichert, 2 wenn die Prüfung des Plug-ins ablehnte (das Dokument wird nicht geschrieben), 3 wenn gespeichert, das Plug-in aber einen Fehler meldete, 1 für alles andere (das Dokument bleibt, wie es war; eine Konfiguration, die in einem anderen Konfigurator geöffnet ist oder deren Dokument nicht geschrieben werden kann, wird abgelehnt, bevor das Plug-in sie lädt).</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="100" />
            <source>Render the main window into &lt;file&gt; (PNG) once the configuration is loaded and the window has settled, print the file's path and exit.</source>
            <translation>Das Hauptfenster in &lt;file&gt; (PNG) zeichnen, sobald die Konfiguration geladen und das Fenster zur Ruhe gekommen ist, den Pfad der Datei ausgeben und beenden.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="103" />
            <source>file</source>
            <translation>Datei</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="111" />
            <source>Configuration folder to open in the window, or the folder --check checks.</source>
            <translation>Konfigurationsordner, der im Fenster geöffnet wird, oder der Ordner, den --check prüft.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="138" />
            <source>The default port must be a number between 1 and 65535, not "%1".</source>
            <translation>Der Vorgabeport muss eine Zahl zwischen 1 und 65535 sein, nicht "%1".</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="144" />
            <source>Unknown language "%1": use en or de.</source>
            <translation>Unbekannte Sprache "%1": verwenden Sie en oder de.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="153" />
            <source>Only one configuration folder can be opened.</source>
            <translation>Es kann nur ein Konfigurationsordner geöffnet werden.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="158" />
            <source>--complete needs a configuration folder.</source>
            <translation>--complete braucht einen Konfigurationsordner.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="162" />
            <source>--complete runs without a window: it takes no other folder and no --screenshot.</source>
            <translation>--complete läuft ohne Fenster: es nimmt keinen weiteren Ordner und kein --screenshot.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="167" />
            <source>--screenshot needs a file name.</source>
            <translation>--screenshot braucht einen Dateinamen.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="90" />
            <source>Without a window: open the configuration in &lt;folder&gt;, let the plug-in complete it (defaults, certificates, trust exchange), save it silently and print a summary. Messages go to standard error. Exit code 0 when saved, 2 when the plug-in's validation refused (nothing is written), 3 when saved but the plug-in reported an error, 1 for anything else.</source>
            <translation>Ohne Fenster: die Konfiguration in &lt;Ordner&gt; öffnen, vom Plug-in vervollständigen lassen (Vorgaben, Zertifikate, Vertrauensaustausch), still speichern und eine Zusammenfassung ausgeben. Meldungen gehen auf die Standardfehlerausgabe. Rückgabewert 0 nach dem Speichern, 2 wenn die Prüfung des Plug-ins ablehnt (nichts wird geschrieben), 3 wenn gespeichert wurde, das Plug-in aber einen Fehler meldete, 1 in allen anderen Fällen.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="98" />
            <source>Render the main window into &lt;file&gt; (PNG) once the configuration is loaded, print the file's path and exit.</source>
            <translation>Das Hauptfenster nach dem Laden der Konfiguration in &lt;Datei&gt; (PNG) zeichnen, den Pfad der Datei ausgeben und beenden.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="184" />
            <source>--check runs without a window and changes nothing: it takes no other folder, no --complete and no --screenshot.</source>
            <translation>--check läuft ohne Fenster und ändert nichts: Es nimmt keinen weiteren Ordner, kein --complete und kein --screenshot.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" line="189" />
            <source>--json goes with --check.</source>
            <translation>--json gehört zu --check.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>Without a window and without changing anything: check the configuration in the folder given as it is on disk (certificate, endpoint, security, discovery registration, PKI tree) and print the report and the connection card for the clients' administrators. A configurations folder (one without %1 of its own) checks every configuration in it and ends with a summary table. Exit code 0 when no errors were found (warnings may be), 4 when errors were found, 1 when the folder or its document cannot be read.</source>
            <translation>Ohne Fenster und ohne etwas zu ändern: die Konfiguration im angegebenen Ordner so prüfen, wie sie auf der Festplatte steht (Zertifikat, Endpunkt, Sicherheit, Registrierung beim Discovery-Server, PKI-Baum), und den Bericht und die Verbindungskarte für die Administratoren der Clients ausgeben. Ein Konfigurationsordner (einer ohne eigenes %1) prüft jede Konfiguration darin und endet mit einer Übersichtstabelle. Rückgabewert 0, wenn keine Fehler gefunden wurden (Warnungen sind möglich), 4, wenn Fehler gefunden wurden, 1, wenn der Ordner oder sein Dokument nicht gelesen werden kann.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>With --check: print the report as one JSON object (a JSON array of them for a configurations folder).</source>
            <translation>Mit --check: den Bericht als ein JSON-Objekt ausgeben (für einen Konfigurationsordner ein JSON-Array davon).</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>With --check: print one status line for a monitoring system (Nagios, Icinga, Checkmk, Naemon) with performance data; exit code 0 OK, 1 WARNING, 2 CRITICAL, 3 UNKNOWN.</source>
            <translation>Mit --check: eine Statuszeile für ein Überwachungssystem (Nagios, Icinga, Checkmk, Naemon) mit Leistungsdaten ausgeben; Rückgabewert 0 OK, 1 WARNING, 2 CRITICAL, 3 UNKNOWN.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>With --nagios: WARNING when a certificate ends within &lt;days&gt; days (default: the renewal window, %1 days).</source>
            <translation>Mit --nagios: WARNING, wenn ein Zertifikat innerhalb von &lt;days&gt; Tagen endet (Vorgabe: das Erneuerungsfenster, %1 Tage).</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>days</source>
            <translation>Tage</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>With --nagios: CRITICAL when a certificate ends within &lt;days&gt; days (default: 7).</source>
            <translation>Mit --nagios: CRITICAL, wenn ein Zertifikat innerhalb von &lt;days&gt; Tagen endet (Vorgabe: 7).</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>With --check: also write the results as metrics for the Prometheus node exporter's textfile collector into &lt;file&gt; (replaced atomically).</source>
            <translation>Mit --check: die Ergebnisse zusätzlich als Metriken für den Textfile-Collector des Prometheus-Node-Exporters in &lt;file&gt; schreiben (atomar ersetzt).</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>--check needs a configuration folder or a configurations folder.</source>
            <translation>--check braucht einen Konfigurationsordner oder einen Ordner mit Konfigurationen.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>--nagios and --prometheus go with --check.</source>
            <translation>--nagios und --prometheus gehören zu --check.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>--nagios and --json both print to standard output: choose one.</source>
            <translation>--nagios und --json schreiben beide auf die Standardausgabe: Wählen Sie eines.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>--warn-days and --crit-days go with --nagios.</source>
            <translation>--warn-days und --crit-days gehören zu --nagios.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>--prometheus needs a file name.</source>
            <translation>--prometheus braucht einen Dateinamen.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>%1 must be a whole number of days from 0 to 3650, not "%2".</source>
            <translation>%1 muss eine ganze Zahl von Tagen zwischen 0 und 3650 sein, nicht „%2“.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>--crit-days (%1) cannot be more than --warn-days (%2): fewer days left is worse.</source>
            <translation>--crit-days (%1) kann nicht größer als --warn-days (%2) sein: Weniger verbleibende Tage sind schlimmer.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>Without a window: --request DIR OUT writes, for every configuration in DIR (a configuration or a configurations folder), a certificate signing request for its current key into OUT as &lt;configuration&gt;.csr, for the company's certificate authority to sign. Exit code 0 when all were written, 4 when some were refused, 1 for a bad command line or folder.</source>
            <translation>Ohne Fenster: --request DIR OUT schreibt für jede Konfiguration in DIR (eine Konfiguration oder ein Konfigurationsordner) eine Zertifikatsanforderung für ihren aktuellen Schlüssel als &lt;Konfiguration&gt;.csr nach OUT, zum Signieren durch die Zertifizierungsstelle des Unternehmens. Exit-Code 0, wenn alle geschrieben wurden, 4, wenn einige abgelehnt wurden, 1 bei falscher Befehlszeile oder falschem Ordner.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>Without a window: --import-signed DIR IN makes the certificates the authority signed (files in IN, with its certificates and revocation lists) the certificates of the configurations in DIR whose keys they carry, checked as the certificate manager's &quot;Import from CA...&quot; checks them. Exit code 0 when all were installed, 4 when some were refused, 1 for a bad command line or folder.</source>
            <translation>Ohne Fenster: --import-signed DIR IN macht die von der Zertifizierungsstelle signierten Zertifikate (Dateien in IN, mit ihren Zertifikaten und Sperrlisten) zu den Zertifikaten der Konfigurationen in DIR, deren Schlüssel sie tragen, geprüft wie bei „Von CA importieren...“ der Zertifikatsverwaltung. Exit-Code 0, wenn alle installiert wurden, 4, wenn einige abgelehnt wurden, 1 bei falscher Befehlszeile oder falschem Ordner.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>%1 runs on its own: it takes no --request or --import-signed besides, no --check, --complete, --screenshot, --json or --prometheus.</source>
            <translation>%1 läuft für sich allein: Es nimmt kein weiteres --request oder --import-signed, kein --check, --complete, --screenshot, --json oder --prometheus.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>--request needs two folders: the configurations and the folder for the requests.</source>
            <translation>--request braucht zwei Ordner: die Konfigurationen und den Ordner für die Anforderungen.</translation>
        </message>
        <message>
            <location filename="../configurator/ConfiguratorOptions.cpp" />
            <source>--import-signed needs two folders: the configurations and the folder of signed certificates.</source>
            <translation>--import-signed braucht zwei Ordner: die Konfigurationen und den Ordner mit den signierten Zertifikaten.</translation>
        </message>
    </context>
    <context>
        <name>PluginHost</name>
        <message>
            <location filename="../configurator/PluginHost.cpp" line="41" />
            <source>The plug-in "%1" does not exist.</source>
            <translation>Das Plug-in "%1" existiert nicht.</translation>
        </message>
        <message>
            <location filename="../configurator/PluginHost.cpp" line="47" />
            <source>"%1" is not a Qt plug-in: it carries no plug-in metadata.</source>
            <translation>"%1" ist kein Qt-Plug-in: es enthält keine Plug-in-Metadaten.</translation>
        </message>
        <message>
            <location filename="../configurator/PluginHost.cpp" line="50" />
            <source>"%1" is not the OPC UA server plug-in: its interface id is "%2", expected "%3".</source>
            <translation>"%1" ist nicht das OPC-UA-Server-Plug-in: seine Schnittstellenkennung ist "%2", erwartet wird "%3".</translation>
        </message>
        <message>
            <location filename="../configurator/PluginHost.cpp" line="56" />
            <source>"%1" is not the OPC UA server plug-in: its metadata keys do not contain "%2".</source>
            <translation>"%1" ist nicht das OPC-UA-Server-Plug-in: seine Metadatenschlüssel enthalten "%2" nicht.</translation>
        </message>
        <message>
            <location filename="../configurator/PluginHost.cpp" line="63" />
            <source>The plug-in "%1" cannot be loaded: %2</source>
            <translation>Das Plug-in "%1" kann nicht geladen werden: %2</translation>
        </message>
        <message>
            <location filename="../configurator/PluginHost.cpp" line="67" />
            <source>"%1" does not implement the configurator plug-in interface (%2).</source>
            <translation>"%1" implementiert die Plug-in-Schnittstelle des Konfigurators nicht (%2).</translation>
        </message>
    </context>
    <context>
        <name>CheckCommand</name>
        <message>
            <location filename="../configurator/CheckCommand.cpp" line="19" />
            <source>The language catalogue %1 is missing; the texts stay English.</source>
            <translation>Der Sprachkatalog %1 fehlt; die Texte bleiben englisch.</translation>
        </message>
    </context>
    <context>
        <name>CheckReportDialogClass</name>
        <message>
            <location filename="../configurator/CheckReportDialog.ui" line="14" />
            <source>Configuration Check</source>
            <translation>Konfiguration prüfen</translation>
        </message>
        <message>
            <location filename="../configurator/CheckReportDialog.ui" line="27" />
            <source>The configuration has unsaved changes: this check reads it as it is on disk. Save it first to check your changes.</source>
            <translation>Die Konfiguration hat ungespeicherte Änderungen: Diese Prüfung liest sie so, wie sie auf der Festplatte steht. Speichern Sie sie zuerst, um Ihre Änderungen zu prüfen.</translation>
        </message>
        <message>
            <location filename="../configurator/CheckReportDialog.ui" line="49" />
            <source>Copy the whole report with the connection card to the clipboard</source>
            <translation>Den ganzen Bericht mit der Verbindungskarte in die Zwischenablage kopieren</translation>
        </message>
        <message>
            <location filename="../configurator/CheckReportDialog.ui" line="52" />
            <source>Co&amp;py</source>
            <translation>&amp;Kopieren</translation>
        </message>
    </context>
    <context>
        <name>CheckReportText</name>
    <message>
        <source>Names in the certificate</source>
        <translation>Namen im Zertifikat</translation>
    </message>
    <message>
        <source>Issuer</source>
        <translation>Aussteller</translation>
    </message>
    <message>
        <source>Clients trust</source>
        <translation>Clients vertrauen</translation>
    </message>
    <message>
        <source>this certificate itself (self-signed)</source>
        <translation>diesem Zertifikat selbst (selbstsigniert)</translation>
    </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="43" />
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="45" />
            <source>WARNING</source>
            <translation>WARNUNG</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="47" />
            <source>ERROR</source>
            <translation>FEHLER</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="56" />
            <source>no errors</source>
            <translation>keine Fehler</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="57" />
            <source>1 error</source>
            <translation>1 Fehler</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="58" />
            <source>%1 errors</source>
            <translation>%1 Fehler</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="59" />
            <source>no warnings</source>
            <translation>keine Warnungen</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="60" />
            <source>1 warning</source>
            <translation>1 Warnung</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="61" />
            <source>%1 warnings</source>
            <translation>%1 Warnungen</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="62" />
            <source>Result: %1, %2.</source>
            <translation>Ergebnis: %1, %2.</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="71" />
            <source>Endpoint URL</source>
            <translation>Endpunkt-URL</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="72" />
            <source>Server name</source>
            <translation>Servername</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="73" />
            <source>Server URI</source>
            <translation>Server-URI</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="74" />
            <source>Product URI</source>
            <translation>Produkt-URI</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="75" />
            <source>Security (mode, policy)</source>
            <translation>Sicherheit (Modus, Richtlinie)</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="75" />
            <location filename="../check/CheckReportText.cpp" line="77" />
            <source>(none)</source>
            <translation>(keine)</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="76" />
            <source>User tokens</source>
            <translation>Benutzer-Token</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="80" />
            <source>Certificate subject</source>
            <translation>Zertifikatsinhaber</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="81" />
            <source>Valid from</source>
            <translation>Gültig ab</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="82" />
            <source>Valid to</source>
            <translation>Gültig bis</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="83" />
            <source>Thumbprint SHA-1</source>
            <translation>Fingerabdruck SHA-1</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="84" />
            <source>Thumbprint SHA-256</source>
            <translation>Fingerabdruck SHA-256</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="86" />
            <source>Certificate</source>
            <translation>Zertifikat</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="86" />
            <source>(none that can be read)</source>
            <translation>(keines, das sich lesen lässt)</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="88" />
            <source>Connection card</source>
            <translation>Verbindungskarte</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="93" />
            <source>Configuration check of %1</source>
            <translation>Prüfung der Konfiguration %1</translation>
        </message>
        <message>
            <location filename="../check/CheckReportText.cpp" line="104" />
            <source>What to do: %1</source>
            <translation>Was zu tun ist: %1</translation>
        </message>
    </context>
    <context>
        <name>ConfigurationCheck</name>
    <message>
        <source>Names clients dial</source>
        <translation>Namen, die Clients anwählen</translation>
    </message>
    <message>
        <source>The certificate names every name and address clients may dial: %1.</source>
        <translation>Das Zertifikat nennt jeden Namen und jede Adresse, die Clients anwählen können: %1.</translation>
    </message>
    <message>
        <source>The certificate does not name %1: a client that dials it and checks the host refuses the connection (BadCertificateHostNameInvalid). Named: %2.</source>
        <translation>Das Zertifikat nennt %1 nicht: Ein Client, der dies anwählt und den Host prüft, lehnt die Verbindung ab (BadCertificateHostNameInvalid). Genannt: %2.</translation>
    </message>
    <message>
        <source>Open the configuration in the configurator and save it: a certificate that does not name the endpoint&apos;s host and the names listed in the certificate manager&apos;s &quot;Names in the certificate...&quot; is issued anew (clients must then trust the new one).</source>
        <translation>Öffnen Sie die Konfiguration im Konfigurator und speichern Sie sie: Ein Zertifikat, das den Host des Endpunkts und die unter „Namen im Zertifikat...“ der Zertifikatsverwaltung eingetragenen Namen nicht nennt, wird neu ausgestellt (Clients müssen dann dem neuen vertrauen).</translation>
    </message>
    <message>
        <source>Issue a new certificate with the certificate manager&apos;s &quot;New own certificate&quot; when clients dial this computer by these names or addresses; list a name that must stay in &quot;Names in the certificate...&quot;.</source>
        <translation>Stellen Sie mit „Neues eigenes Zertifikat“ der Zertifikatsverwaltung ein neues Zertifikat aus, wenn Clients diesen Computer unter diesen Namen oder Adressen anwählen; tragen Sie einen Namen, der bleiben muss, unter „Namen im Zertifikat...“ ein.</translation>
    </message>
    <message>
        <source>%1 stands for %2, a loopback address: only clients on this computer reach the server under that name, other computers cannot connect.</source>
        <translation>%1 steht für %2, eine Loopback-Adresse: Nur Clients auf diesem Computer erreichen den Server unter diesem Namen, andere Computer können sich nicht verbinden.</translation>
    </message>
    <message>
        <source>Enter this computer&apos;s host name (%1) or one of its addresses in the endpoint on the configuration page when clients on other computers should connect.</source>
        <translation>Tragen Sie den Host-Namen dieses Computers (%1) oder eine seiner Adressen im Endpunkt auf der Konfigurationsseite ein, wenn sich Clients auf anderen Computern verbinden sollen.</translation>
    </message>
    <message>
        <source>%1 (SHA-1 thumbprint %2)</source>
        <translation>%1 (Fingerabdruck SHA-1 %2)</translation>
    </message>
    <message>
        <source>the certificate of %1, not found among the issuer certificates in %2</source>
        <translation>das Zertifikat von %1, nicht unter den Ausstellerzertifikaten in %2 gefunden</translation>
    </message>
        <message>
            <source>Renew the discovery server&apos;s certificate (2048-bit key, SHA-256 signature), then open the configuration in the configurator and save it: the certificates are exchanged.</source>
            <translation>Erneuern Sie das Zertifikat des Discovery-Servers (2048-Bit-Schlüssel, SHA-256-Signatur), öffnen Sie dann die Konfiguration im Konfigurator und speichern Sie sie: Die Zertifikate werden ausgetauscht.</translation>
        </message>
        <message>
            <source>The discovery server&apos;s certificate is trusted (%1). %2</source>
            <translation>Dem Zertifikat des Discovery-Servers wird vertraut (%1). %2</translation>
        </message>
        <message>
            <location filename="../check/CheckItems.cpp" line="8" />
            <source>%1; and %2 more</source>
            <translation>%1; und %2 weitere</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="163" />
            <source>Server switched on</source>
            <translation>Server eingeschaltet</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="166" />
            <source>The document has no OPC UA server section (%1/%2): there is nothing to check.</source>
            <translation>Das Dokument hat keinen Abschnitt für den OPC-UA-Server (%1/%2): Es gibt nichts zu prüfen.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="168" />
            <source>Open the configuration in the configurator and save it: the plug-in adds the section with its defaults.</source>
            <translation>Öffnen Sie die Konfiguration im Konfigurator und speichern Sie sie: Das Plug-in ergänzt den Abschnitt mit seinen Vorgaben.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="173" />
            <source>The OPC UA server is switched on.</source>
            <translation>Der OPC-UA-Server ist eingeschaltet.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="176" />
            <source>The OPC UA server is switched off: clients cannot connect. The other items tell what they would meet once it is on.</source>
            <translation>Der OPC-UA-Server ist ausgeschaltet: Clients können sich nicht verbinden. Die übrigen Punkte sagen, was sie vorfänden, sobald er eingeschaltet ist.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="178" />
            <source>Activate the server on the configuration page when clients should connect.</source>
            <translation>Aktivieren Sie den Server auf der Konfigurationsseite, wenn sich Clients verbinden sollen.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="184" />
            <location filename="../check/ConfigurationCheck.cpp" line="268" />
            <source>Open the configuration in the configurator and save it: a certificate that does not fit is issued anew (clients must then trust the new one).</source>
            <translation>Öffnen Sie die Konfiguration im Konfigurator und speichern Sie sie: Ein Zertifikat, das nicht passt, wird neu ausgestellt (die Clients müssen dann dem neuen vertrauen).</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="186" />
            <source>Certificate in place</source>
            <translation>Zertifikat vorhanden</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="192" />
            <source>The configuration names no application certificate (%1): the server cannot offer secured connections, and nothing more of the certificate is checked.</source>
            <translation>Die Konfiguration nennt kein Anwendungszertifikat (%1): Der Server kann keine gesicherten Verbindungen anbieten, und vom Zertifikat wird nichts weiter geprüft.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="196" />
            <source>The configuration names no private key (%1): the server cannot use its certificate, and nothing more of the certificate is checked.</source>
            <translation>Die Konfiguration nennt keinen privaten Schlüssel (%1): Der Server kann sein Zertifikat nicht verwenden, und vom Zertifikat wird nichts weiter geprüft.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="210" />
            <source>The certificate or its private key cannot be used: %1. Nothing more of the certificate is checked.</source>
            <translation>Das Zertifikat oder sein privater Schlüssel ist nicht verwendbar: %1. Vom Zertifikat wird nichts weiter geprüft.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="217" />
            <source>The certificate %1 and the private key %2 are in place.</source>
            <translation>Das Zertifikat %1 und der private Schlüssel %2 sind vorhanden.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="222" />
            <location filename="../check/ConfigurationCheck.cpp" line="225" />
            <source>Certificate readable</source>
            <translation>Zertifikat lesbar</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="223" />
            <source>%1 is an X.509 certificate in DER form.</source>
            <translation>%1 ist ein X.509-Zertifikat in DER-Form.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="226" />
            <source>%1 is not one X.509 certificate in DER form: the server cannot use it, and nothing more of the certificate is checked.</source>
            <translation>%1 ist nicht ein einzelnes X.509-Zertifikat in DER-Form: Der Server kann es nicht verwenden, und vom Zertifikat wird nichts weiter geprüft.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="234" />
            <location filename="../check/ConfigurationCheck.cpp" line="238" />
            <source>Private key opens</source>
            <translation>Privater Schlüssel lässt sich öffnen</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="235" />
            <source>The private key opens with the key password of this computer (%1).</source>
            <translation>Der private Schlüssel lässt sich mit dem Schlüsselkennwort dieses Computers (%1) öffnen.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="239" />
            <source>The private key %1 does not open with the key password of this computer (%2): the server opens it with the same password and cannot start its secured endpoints.</source>
            <translation>Der private Schlüssel %1 lässt sich mit dem Schlüsselkennwort dieses Computers (%2) nicht öffnen: Der Server öffnet ihn mit demselben Kennwort und kann seine gesicherten Endpunkte nicht starten.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="243" />
            <source>Set %1 to the password the key was written with, or issue a new certificate: open the configuration in the configurator and save it.</source>
            <translation>Setzen Sie %1 auf das Kennwort, mit dem der Schlüssel geschrieben wurde, oder stellen Sie ein neues Zertifikat aus: Öffnen Sie die Konfiguration im Konfigurator und speichern Sie sie.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="250" />
            <location filename="../check/ConfigurationCheck.cpp" line="253" />
            <source>Private key matches</source>
            <translation>Privater Schlüssel passt</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="251" />
            <source>The private key belongs to the certificate.</source>
            <translation>Der private Schlüssel gehört zum Zertifikat.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="254" />
            <source>The private key %1 does not belong to the certificate %2: the server cannot prove that the certificate is its own.</source>
            <translation>Der private Schlüssel %1 gehört nicht zum Zertifikat %2: Der Server kann nicht beweisen, dass das Zertifikat sein eigenes ist.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="274" />
            <location filename="../check/ConfigurationCheck.cpp" line="277" />
            <source>Application URI</source>
            <translation>Anwendungs-URI</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="275" />
            <source>The certificate carries the server's URI %1.</source>
            <translation>Das Zertifikat trägt den URI des Servers, %1.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="278" />
            <source>The certificate carries the application URI %1, the server announces %2: clients refuse a server whose certificate does not carry its URI.</source>
            <translation>Das Zertifikat trägt den Anwendungs-URI %1, der Server kündigt %2 an: Clients lehnen einen Server ab, dessen Zertifikat nicht seinen URI trägt.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="280" />
            <location filename="../check/ConfigurationCheck.cpp" line="297" />
            <source>(none)</source>
            <translation>(keiner)</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="290" />
            <location filename="../check/ConfigurationCheck.cpp" line="294" />
            <source>Host in the certificate</source>
            <translation>Host im Zertifikat</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="291" />
            <source>The certificate names the endpoint's host %1.</source>
            <translation>Das Zertifikat nennt den Host des Endpunkts, %1.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="295" />
            <source>The certificate names the hosts %1, not the endpoint's host %2: clients that check the host they dialed refuse the connection.</source>
            <translation>Das Zertifikat nennt die Hosts %1, nicht den Host des Endpunkts, %2: Clients, die den angewählten Host prüfen, lehnen die Verbindung ab.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="305" />
            <source>Validity</source>
            <translation>Gültigkeit</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="314" />
            <source>The certificate expired on %1: clients refuse it.</source>
            <translation>Das Zertifikat ist am %1 abgelaufen: Clients lehnen es ab.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="318" />
            <source>The certificate expires on %1, within the %2 days before its end in which the configurator issues a new one (%3).</source>
            <translation>Das Zertifikat läuft am %1 ab, innerhalb der %2 Tage vor seinem Ende, in denen der Konfigurator ein neues ausstellt (%3).</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="323" />
            <source>Open the configuration in the configurator and save it to issue the new certificate now, and give it to the clients that trust the old one.</source>
            <translation>Öffnen Sie die Konfiguration im Konfigurator und speichern Sie sie, um das neue Zertifikat jetzt auszustellen, und geben Sie es den Clients, die dem alten vertrauen.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="342" />
            <source>Key size and hash</source>
            <translation>Schlüssellänge und Hash</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="344" />
            <source>unknown</source>
            <translation>unbekannt</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="347" />
            <source>Only the policy None is offered: the certificate's key (%1 bits, %2) secures no connection.</source>
            <translation>Nur die Richtlinie None wird angeboten: Der Schlüssel des Zertifikats (%1 Bit, %2) sichert keine Verbindung.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="353" />
            <source>The key of %1 bits with a %2 signature serves every offered policy (%3).</source>
            <translation>Der Schlüssel mit %1 Bit und einer %2-Signatur genügt jeder angebotenen Richtlinie (%3).</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="358" />
            <source>The key of %1 bits with a %2 signature is too weak for %3: clients refuse to connect with these policies (they need 2048 bits and SHA-256).</source>
            <translation>Der Schlüssel mit %1 Bit und einer %2-Signatur ist zu schwach für %3: Clients verbinden sich mit diesen Richtlinien nicht (sie verlangen 2048 Bit und SHA-256).</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="362" />
            <source>Issue a new certificate with the certificate manager's "New own certificate" (2048 bits, SHA-256), or stop offering %1.</source>
            <translation>Stellen Sie in der Zertifikatsverwaltung mit „Neues eigenes Zertifikat“ ein neues Zertifikat aus (2048 Bit, SHA-256), oder bieten Sie %1 nicht mehr an.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="369" />
            <source>Endpoint URL</source>
            <translation>Endpunkt-URL</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="378" />
            <location filename="../check/ConfigurationCheck.cpp" line="458" />
            <source>Enter this computer's host name (%1) or one of its addresses in the endpoint on the configuration page.</source>
            <translation>Tragen Sie auf der Konfigurationsseite den Hostnamen dieses Computers (%1) oder eine seiner Adressen in den Endpunkt ein.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="383" />
            <source>The endpoint's host "%1" is not a host name or an IPv4 address: clients cannot dial %2.</source>
            <translation>Der Host „%1“ des Endpunkts ist weder ein Hostname noch eine IPv4-Adresse: Clients können %2 nicht anwählen.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="389" />
            <source>The endpoint's port "%1" is not a number from 1024 to 65535: the server cannot listen on it.</source>
            <translation>Der Port „%1“ des Endpunkts ist keine Zahl von 1024 bis 65535: Der Server kann nicht auf ihm lauschen.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="392" />
            <source>Enter a port from 1024 to 65535 in the endpoint on the configuration page.</source>
            <translation>Tragen Sie auf der Konfigurationsseite einen Port von 1024 bis 65535 in den Endpunkt ein.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="397" />
            <source>%1 is not a valid URL (%2): some clients cannot use it.</source>
            <translation>%1 ist keine gültige URL (%2): Manche Clients können sie nicht verwenden.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="399" />
            <source>Keep the endpoint's path to letters, digits and - . _ ~ / (no spaces).</source>
            <translation>Verwenden Sie im Pfad des Endpunkts nur Buchstaben, Ziffern und - . _ ~ / (keine Leerzeichen).</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="402" />
            <source>%1 is a valid endpoint URL.</source>
            <translation>%1 ist eine gültige Endpunkt-URL.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="412" />
            <source>Port free</source>
            <translation>Port frei</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="421" />
            <source>The port %1 is free on this computer.</source>
            <translation>Der Port %1 ist auf diesem Computer frei.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="426" />
            <source>The port %1 cannot be opened on this computer: %2.</source>
            <translation>Der Port %1 kann auf diesem Computer nicht geöffnet werden: %2.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="429" />
            <source>Give the server another port in the endpoint on the configuration page.</source>
            <translation>Geben Sie dem Server auf der Konfigurationsseite einen anderen Port im Endpunkt.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="439" />
            <source>an unknown program listens on %1</source>
            <translation>ein unbekanntes Programm lauscht auf %1</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="441" />
            <source>%1 (process %2) listens on %3</source>
            <translation>%1 (Prozess %2) lauscht auf %3</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="442" />
            <source>a program</source>
            <translation>ein Programm</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="447" />
            <source>The port %1 is already in use on this computer.</source>
            <translation>Der Port %1 ist auf diesem Computer bereits belegt.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="448" />
            <source>The port %1 is already in use: %2.</source>
            <translation>Der Port %1 ist bereits belegt: %2.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="451" />
            <source>If that is not this server already running, stop that program or give the server another port.</source>
            <translation>Wenn das nicht dieser Server selbst ist, der bereits läuft, beenden Sie jenes Programm oder geben Sie dem Server einen anderen Port.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="457" />
            <source>Host of this computer</source>
            <translation>Host dieses Computers</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="470" />
            <source>The host %1 does not resolve on this computer (%2): the server cannot listen under that name.</source>
            <translation>Der Host %1 lässt sich auf diesem Computer nicht auflösen (%2): Der Server kann unter diesem Namen nicht lauschen.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="497" />
            <source>%1 stands for %2, no address of this computer: the server cannot listen there, and clients reach another machine.</source>
            <translation>%1 steht für %2, keine Adresse dieses Computers: Der Server kann dort nicht lauschen, und Clients erreichen einen anderen Rechner.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="508" />
            <source>%1 stands for %2, an address of this computer.</source>
            <translation>%1 steht für %2, eine Adresse dieses Computers.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="540" />
            <source>%1 (unknown mode or policy)</source>
            <translation>%1 (unbekannter Modus oder unbekannte Richtlinie)</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="544" />
            <source>%1 (the policy None goes with the mode None only)</source>
            <translation>%1 (die Richtlinie None gehört nur zum Modus None)</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="548" />
            <source>%1 (not the standard URI %2)</source>
            <translation>%1 (nicht der Standard-URI %2)</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="572" />
            <source>(no type)</source>
            <translation>(kein Typ)</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="582" />
            <source>Choose the security modes and policies again in the security settings of the configuration page: they are written anew.</source>
            <translation>Wählen Sie die Sicherheitsmodi und -richtlinien in der Sicherheitskonfiguration der Konfigurationsseite erneut: Sie werden dann neu geschrieben.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="584" />
            <source>Security offered</source>
            <translation>Angebotene Sicherheit</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="588" />
            <source>The server offers no pair of security mode and policy: no client can connect.</source>
            <translation>Der Server bietet kein Paar aus Sicherheitsmodus und Richtlinie an: Kein Client kann sich verbinden.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="590" />
            <source>The server offers no pair of security mode and policy it understands (%1): no client can connect.</source>
            <translation>Der Server bietet kein Paar aus Sicherheitsmodus und Richtlinie an, das er versteht (%1): Kein Client kann sich verbinden.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="596" />
            <source>Offered: %1. Not understood and left out: %2.</source>
            <translation>Angeboten: %1. Nicht verstanden und weggelassen: %2.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="601" />
            <source>Offered: %1.</source>
            <translation>Angeboten: %1.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="603" />
            <source>User tokens offered</source>
            <translation>Angebotene Benutzer-Token</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="604" />
            <source>Choose the user tokens again in the authentication settings of the configuration page.</source>
            <translation>Wählen Sie die Benutzer-Token in den Authentifizierungseinstellungen der Konfigurationsseite erneut.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="608" />
            <source>The server accepts no user token it understands: no client can open a session.</source>
            <translation>Der Server nimmt kein Benutzer-Token an, das er versteht: Kein Client kann eine Sitzung öffnen.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="613" />
            <source>Accepted: %1. Not understood and left out: %2.</source>
            <translation>Angenommen: %1. Nicht verstanden und weggelassen: %2.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="618" />
            <source>Accepted: %1.</source>
            <translation>Angenommen: %1.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="621" />
            <source>Anonymous access without security</source>
            <translation>Anonymer Zugang ohne Sicherheit</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="624" />
            <source>The server offers the mode None and accepts anonymous users: anyone who reaches the port may connect, unknown and unencrypted.</source>
            <translation>Der Server bietet den Modus None an und nimmt anonyme Benutzer an: Jeder, der den Port erreicht, darf sich verbinden, unbekannt und unverschlüsselt.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="626" />
            <source>Stop offering the mode None or stop accepting anonymous users, unless the network itself keeps strangers out.</source>
            <translation>Bieten Sie den Modus None nicht mehr an oder nehmen Sie keine anonymen Benutzer mehr an, es sei denn, das Netz selbst hält Fremde fern.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="630" />
            <source>Nobody may connect unknown and unencrypted.</source>
            <translation>Niemand darf sich unbekannt und unverschlüsselt verbinden.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="632" />
            <source>Passwords without encryption</source>
            <translation>Kennwörter ohne Verschlüsselung</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="635" />
            <source>User names and passwords are not accepted.</source>
            <translation>Benutzernamen und Kennwörter werden nicht angenommen.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="640" />
            <source>User names and passwords are accepted, but only the mode None is offered: every password crosses the network unencrypted.</source>
            <translation>Benutzernamen und Kennwörter werden angenommen, aber nur der Modus None wird angeboten: Jedes Kennwort geht unverschlüsselt durchs Netz.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="642" />
            <source>Offer Sign and SignAndEncrypt with Basic256Sha256 in the security settings, or stop accepting user names.</source>
            <translation>Bieten Sie in der Sicherheitskonfiguration Sign und SignAndEncrypt mit Basic256Sha256 an, oder nehmen Sie keine Benutzernamen mehr an.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="646" />
            <source>User names and passwords are accepted, and the mode None is offered too: a client that chooses None sends the password unencrypted.</source>
            <translation>Benutzernamen und Kennwörter werden angenommen, und der Modus None wird ebenfalls angeboten: Ein Client, der None wählt, sendet das Kennwort unverschlüsselt.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="648" />
            <source>Stop offering the mode None when users log on with passwords.</source>
            <translation>Bieten Sie den Modus None nicht mehr an, wenn sich Benutzer mit Kennwörtern anmelden.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="651" />
            <source>User names and passwords are accepted over secured connections only.</source>
            <translation>Benutzernamen und Kennwörter werden nur über gesicherte Verbindungen angenommen.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="658" />
            <source>Withdrawn policies</source>
            <translation>Zurückgezogene Richtlinien</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="661" />
            <source>No withdrawn security policy is offered.</source>
            <translation>Keine zurückgezogene Sicherheitsrichtlinie wird angeboten.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="664" />
            <source>The server offers %1, withdrawn by the OPC Foundation as no longer secure: newer clients refuse them.</source>
            <translation>Der Server bietet %1 an, von der OPC Foundation als nicht mehr sicher zurückgezogen: Neuere Clients lehnen sie ab.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="667" />
            <source>Offer Basic256Sha256 instead and stop offering %1.</source>
            <translation>Bieten Sie stattdessen Basic256Sha256 an und %1 nicht mehr.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="673" />
            <source>Discovery registration</source>
            <translation>Registrierung beim Discovery-Server</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="676" />
            <source>Registration at the discovery server is off: clients that look for servers there do not find this one; they need the endpoint URL.</source>
            <translation>Die Registrierung beim Discovery-Server ist ausgeschaltet: Clients, die dort nach Servern suchen, finden diesen nicht; sie brauchen die Endpunkt-URL.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="678" />
            <source>Activate discovery registration on the configuration page, unless every client is given the endpoint URL.</source>
            <translation>Aktivieren Sie die Registrierung beim Discovery-Server auf der Konfigurationsseite, es sei denn, jeder Client erhält die Endpunkt-URL.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="685" />
            <source>The server registers at the discovery server %1.</source>
            <translation>Der Server registriert sich beim Discovery-Server %1.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="686" />
            <source>(no URL set)</source>
            <translation>(keine URL gesetzt)</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="688" />
            <source>Open the configuration in the configurator and save it: the certificates are exchanged with the discovery server.</source>
            <translation>Öffnen Sie die Konfiguration im Konfigurator und speichern Sie sie: Die Zertifikate werden mit dem Discovery-Server ausgetauscht.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="691" />
            <source>Discovery server found</source>
            <translation>Discovery-Server gefunden</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="694" />
            <source>%1: the server cannot register.</source>
            <translation>%1: Der Server kann sich nicht registrieren.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="695" />
            <source>Install the discovery server or correct its settings file; then open the configuration in the configurator and save it: the certificates are exchanged.</source>
            <translation>Installieren Sie den Discovery-Server oder berichtigen Sie seine Einstellungsdatei; öffnen Sie dann die Konfiguration im Konfigurator und speichern Sie sie: Die Zertifikate werden ausgetauscht.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="700" />
            <source>The discovery server's settings %1 name its certificate %2 and its trust list %3.</source>
            <translation>Die Einstellungen %1 des Discovery-Servers nennen sein Zertifikat %2 und seine Vertrauensliste %3.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="704" />
            <source>Discovery server trusted</source>
            <translation>Discovery-Server vertrauenswürdig</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="711" />
            <source>it is not a certificate</source>
            <translation>es ist kein Zertifikat</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="715" />
            <source>The discovery server's certificate %1 cannot be used: %2.</source>
            <translation>Das Zertifikat %1 des Discovery-Servers ist nicht verwendbar: %2.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="717" />
            <source>Repair the discovery server's installation: its certificate is missing or damaged.</source>
            <translation>Reparieren Sie die Installation des Discovery-Servers: Sein Zertifikat fehlt oder ist beschädigt.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="728" />
            <source>The discovery server's certificate is trusted (%1).</source>
            <translation>Dem Zertifikat des Discovery-Servers wird vertraut (%1).</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="731" />
            <source>The discovery server's certificate %1 is not among the trusted certificates in %2: the server refuses the discovery server's answers.</source>
            <translation>Das Zertifikat %1 des Discovery-Servers ist nicht unter den vertrauenswürdigen Zertifikaten in %2: Der Server lehnt die Antworten des Discovery-Servers ab.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="739" />
            <source>Trusted by the discovery server</source>
            <translation>Vom Discovery-Server als vertrauenswürdig eingestuft</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="753" />
            <source>The discovery server trusts the server's certificate (%1).</source>
            <translation>Der Discovery-Server vertraut dem Zertifikat des Servers (%1).</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationCheck.cpp" line="756" />
            <source>The server's certificate is not in the discovery server's trust list %1: the discovery server refuses the registration.</source>
            <translation>Das Zertifikat des Servers ist nicht in der Vertrauensliste %1 des Discovery-Servers: Der Discovery-Server lehnt die Registrierung ab.</translation>
        </message>
        <message>
            <source>Clock of this computer</source>
            <translation>Uhr dieses Computers</translation>
        </message>
        <message>
            <source>The certificate is valid only from %1, but this computer's clock says %2: the clock is behind, or the certificate came from a computer whose clock is ahead. The configurator keeps the certificate; its validity is not judged.</source>
            <translation>Das Zertifikat ist erst ab %1 gültig, die Uhr dieses Computers zeigt aber %2: Die Uhr geht nach, oder das Zertifikat stammt von einem Computer, dessen Uhr vorgeht. Der Konfigurator behält das Zertifikat; seine Gültigkeit wird nicht beurteilt.</translation>
        </message>
        <message>
            <source>Set this computer's date and time right (a dead clock battery puts them years back). If they are right, renew the certificate on the computer it came from once its clock is mended.</source>
            <translation>Stellen Sie Datum und Uhrzeit dieses Computers richtig (eine leere Uhrenbatterie setzt sie um Jahre zurück). Stimmen sie, erneuern Sie das Zertifikat auf dem Computer, von dem es stammt, sobald dessen Uhr richtig geht.</translation>
        </message>
        <message>
            <source>The certificate starts at %1, less than a day after this computer's clock: clocks of two computers may differ by that much.</source>
            <translation>Das Zertifikat gilt ab %1, weniger als einen Tag nach der Uhrzeit dieses Computers: So weit dürfen die Uhren zweier Computer voneinander abweichen.</translation>
        </message>
        <message>
            <source>This computer's clock is past the certificate's start (%1).</source>
            <translation>Die Uhr dieses Computers ist nach dem Beginn des Zertifikats (%1).</translation>
        </message>
        <message>
            <source>%1=%2 is not a number of days; %3 is used</source>
            <translation>%1=%2 ist keine Anzahl von Tagen; es gilt %3</translation>
        </message>
        <message>
            <source>%1 is not set; %2 is the default</source>
            <translation>%1 ist nicht gesetzt; es gilt der Standardwert %2</translation>
        </message>
        <message>
            <source>The certificate is valid until %1; a new one is issued %2 days before its end (%3).</source>
            <translation>Das Zertifikat ist bis %1 gültig; ein neues wird %2 Tage vor seinem Ende ausgestellt (%3).</translation>
        </message>
    </context>
    <context>
        <name>PkiTreeCheck</name>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="50" />
            <source>a link to nothing</source>
            <translation>eine Verknüpfung ins Leere</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="54" />
            <source>a folder</source>
            <translation>ein Ordner</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="59" />
            <source>not a plain file</source>
            <translation>keine gewöhnliche Datei</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="65" />
            <source>cannot be read: %1</source>
            <translation>nicht lesbar: %1</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="70" />
            <source>not a certificate</source>
            <translation>kein Zertifikat</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="96" />
            <source>PKI folders</source>
            <translation>PKI-Ordner</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="99" />
            <source>The PKI folders are in place in %1.</source>
            <translation>Die PKI-Ordner sind in %1 vorhanden.</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="103" />
            <source>These PKI folders are missing: %1.</source>
            <translation>Diese PKI-Ordner fehlen: %1.</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="104" />
            <source>Create the missing folders (empty ones will do): the server keeps the client certificates it trusts and those it rejected there.</source>
            <translation>Legen Sie die fehlenden Ordner an (leere genügen): Der Server legt dort die Client-Zertifikate ab, denen er vertraut, und die, die er abgelehnt hat.</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="117" />
            <source>%1 (leads to %2)</source>
            <translation>%1 (führt zu %2)</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="134" />
            <source>%1 (named in the document)</source>
            <translation>%1 (im Dokument genannt)</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="136" />
            <source>Links in the PKI tree</source>
            <translation>Verknüpfungen im PKI-Baum</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="139" />
            <source>Nothing in the PKI tree leads outside the configuration folder.</source>
            <translation>Nichts im PKI-Baum führt aus dem Konfigurationsordner hinaus.</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="142" />
            <source>These lead outside the configuration folder: %1.</source>
            <translation>Diese führen aus dem Konfigurationsordner hinaus: %1.</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="144" />
            <source>Put the files themselves into the PKI tree and remove the links: the configurator does not write through them, and the server would trust what lies elsewhere.</source>
            <translation>Legen Sie die Dateien selbst in den PKI-Baum und entfernen Sie die Verknüpfungen: Der Konfigurator schreibt nicht durch sie hindurch, und der Server würde dem vertrauen, was anderswo liegt.</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="151" />
            <source>%1 (a link to nothing)</source>
            <translation>%1 (eine Verknüpfung ins Leere)</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="154" />
            <location filename="../check/PkiTreeCheck.cpp" line="179" />
            <source>%1 (%2)</source>
            <translation>%1 (%2)</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="161" />
            <location filename="../check/PkiTreeCheck.cpp" line="166" />
            <source>not part of the PKI tree</source>
            <translation>gehört nicht zum PKI-Baum</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="172" />
            <source>not the certificate or key the document names</source>
            <translation>nicht das Zertifikat oder der Schlüssel, den das Dokument nennt</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="181" />
            <source>Stray files</source>
            <translation>Fremde Dateien</translation>
        </message>
        <message>
            <source>The PKI tree holds no stray or unreadable files. Replaced, set aside when the configuration is next opened: %1.</source>
            <translation>Der PKI-Baum enthält keine fremden oder unlesbaren Dateien. Ersetzt, beim nächsten Öffnen der Konfiguration beiseitegelegt: %1.</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="184" />
            <source>The PKI tree holds no stray or unreadable files.</source>
            <translation>Der PKI-Baum enthält keine fremden oder unlesbaren Dateien.</translation>
        </message>
        <message>
            <source>A new certificate waits until the configuration is saved (the server uses it from then on): %1.</source>
            <translation>Ein neues Zertifikat wartet, bis die Konfiguration gespeichert wird (ab dann verwendet es der Server): %1.</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="188" />
            <source>The server cannot use these: %1.</source>
            <translation>Diese kann der Server nicht verwenden: %1.</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="189" />
            <source>Remove them or move them out of the PKI tree; a further certificate or key in own makes the configurator issue a new certificate.</source>
            <translation>Entfernen Sie sie oder verschieben Sie sie aus dem PKI-Baum; ein weiteres Zertifikat oder ein weiterer Schlüssel in own lässt den Konfigurator ein neues Zertifikat ausstellen.</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="202" />
            <source>%1 (expired on %2)</source>
            <translation>%1 (am %2 abgelaufen)</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="206" />
            <source>%1 (valid only from %2)</source>
            <translation>%1 (erst ab %2 gültig)</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="213" />
            <source>%1 (too weak for Basic256Sha256: %2 bits, %3)</source>
            <translation>%1 (zu schwach für Basic256Sha256: %2 Bit, %3)</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="221" />
            <source>Trusted certificates</source>
            <translation>Vertrauenswürdige Zertifikate</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="225" />
            <source>No client certificate is trusted yet.</source>
            <translation>Noch keinem Client-Zertifikat wird vertraut.</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="226" />
            <source>Every trusted certificate is valid (%1 in all).</source>
            <translation>Jedes vertrauenswürdige Zertifikat ist gültig (%1 insgesamt).</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="230" />
            <source>Clients with these trusted certificates cannot connect: %1.</source>
            <translation>Clients mit diesen vertrauenswürdigen Zertifikaten können sich nicht verbinden: %1.</translation>
        </message>
        <message>
            <location filename="../check/PkiTreeCheck.cpp" line="232" />
            <source>Ask those clients' administrators for new certificates, or reject these in the certificate manager.</source>
            <translation>Bitten Sie die Administratoren dieser Clients um neue Zertifikate, oder lehnen Sie diese in der Zertifikatsverwaltung ab.</translation>
        </message>
        <message>
            <source>the private key %1 can be read or written by other users of this computer (mode %2)</source>
            <translation>den privaten Schlüssel %1 können andere Benutzer dieses Computers lesen oder schreiben (Modus %2)</translation>
        </message>
        <message>
            <source>other users of this computer may write %1 (mode %2) and so swap the key</source>
            <translation>andere Benutzer dieses Computers dürfen in %1 schreiben (Modus %2) und so den Schlüssel austauschen</translation>
        </message>
        <message>
            <source>Private key kept private</source>
            <translation>Privater Schlüssel geschützt</translation>
        </message>
        <message>
            <source>Only its owner may read the private key %1.</source>
            <translation>Nur sein Besitzer darf den privaten Schlüssel %1 lesen.</translation>
        </message>
        <message>
            <source>Others can reach the server's key: %1. Whoever copies it can pose as the server.</source>
            <translation>Andere kommen an den Schlüssel des Servers: %1. Wer ihn kopiert, kann sich als der Server ausgeben.</translation>
        </message>
        <message>
            <source>Run %1 as the files' owner.</source>
            <translation>Führen Sie als Besitzer der Dateien %1 aus.</translation>
        </message>
        <message>
            <source>Run %1 as the files' owner; saving the configuration in the configurator makes the key private too.</source>
            <translation>Führen Sie als Besitzer der Dateien %1 aus; auch das Speichern der Konfiguration im Konfigurator schützt den Schlüssel.</translation>
        </message>
    </context>
    <context>
        <name>ScreenshotWriter</name>
        <message>
            <location filename="../configurator/ScreenshotWriter.cpp" line="70" />
            <source>There is no picture to write.</source>
            <translation>Es gibt kein Bild zum Schreiben.</translation>
        </message>
        <message>
            <location filename="../configurator/ScreenshotWriter.cpp" line="78" />
            <source>There is not enough memory to convert the picture.</source>
            <translation>Der Speicher reicht nicht aus, um das Bild umzuwandeln.</translation>
        </message>
        <message>
            <location filename="../configurator/ScreenshotWriter.cpp" line="88" />
            <source>There is not enough memory to encode the picture.</source>
            <translation>Der Speicher reicht nicht aus, um das Bild zu kodieren.</translation>
        </message>
        <message>
            <location filename="../configurator/ScreenshotWriter.cpp" line="89" />
            <source>The picture cannot be encoded as PNG: %1</source>
            <translation>Das Bild kann nicht als PNG kodiert werden: %1</translation>
        </message>
    </context>
    <context>
        <name>ConfigurationsFolderCheck</name>
        <message>
            <location filename="../check/ConfigurationsFolderCheck.cpp" />
            <source>The folder "%1" cannot be read: its contents are not listed to this user.</source>
            <translation>Der Ordner „%1“ kann nicht gelesen werden: Sein Inhalt wird diesem Benutzer nicht aufgelistet.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationsFolderCheck.cpp" />
            <source>Configuration document</source>
            <translation>Konfigurationsdokument</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationsFolderCheck.cpp" />
            <source>Restore %1 from a backup, or open the configuration in the configurator and save it again.</source>
            <translation>Stellen Sie %1 aus einer Sicherung wieder her, oder öffnen Sie die Konfiguration im Konfigurator und speichern Sie sie erneut.</translation>
        </message>
        <message>
            <location filename="../check/ConfigurationsFolderCheck.cpp" />
            <source>Nor is it a configurations folder: none of its folders holds one.</source>
            <translation>Ein Konfigurationsordner ist er auch nicht: Keiner seiner Ordner enthält eines.</translation>
        </message>
    </context>
    <context>
        <name>CheckReportTable</name>
        <message>
            <location filename="../check/CheckReportTable.cpp" />
            <source>Configuration</source>
            <translation>Konfiguration</translation>
        </message>
        <message>
            <location filename="../check/CheckReportTable.cpp" />
            <source>Errors</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <location filename="../check/CheckReportTable.cpp" />
            <source>Warnings</source>
            <translation>Warnungen</translation>
        </message>
        <message>
            <location filename="../check/CheckReportTable.cpp" />
            <source>Certificate valid to</source>
            <translation>Zertifikat gültig bis</translation>
        </message>
        <message>
            <location filename="../check/CheckReportTable.cpp" />
            <source>Days left</source>
            <translation>Tage übrig</translation>
        </message>
        <message>
            <location filename="../check/CheckReportTable.cpp" />
            <source>Configurations in %1: %2 checked, %3 with errors.</source>
            <translation>Konfigurationen in %1: %2 geprüft, %3 mit Fehlern.</translation>
        </message>
    </context>
    <context>
        <name>CheckReportNagios</name>
        <message>
            <location filename="../check/CheckReportNagios.cpp" />
            <source>certificate ended less than a day ago</source>
            <translation>Zertifikat vor weniger als einem Tag abgelaufen</translation>
        </message>
        <message>
            <location filename="../check/CheckReportNagios.cpp" />
            <source>certificate ended 1 day ago</source>
            <translation>Zertifikat vor 1 Tag abgelaufen</translation>
        </message>
        <message>
            <location filename="../check/CheckReportNagios.cpp" />
            <source>certificate ended %1 days ago</source>
            <translation>Zertifikat vor %1 Tagen abgelaufen</translation>
        </message>
        <message>
            <location filename="../check/CheckReportNagios.cpp" />
            <source>certificate ends within a day</source>
            <translation>Zertifikat läuft innerhalb eines Tages ab</translation>
        </message>
        <message>
            <location filename="../check/CheckReportNagios.cpp" />
            <source>certificate ends in 1 day</source>
            <translation>Zertifikat läuft in 1 Tag ab</translation>
        </message>
        <message>
            <location filename="../check/CheckReportNagios.cpp" />
            <source>certificate ends in %1 days</source>
            <translation>Zertifikat läuft in %1 Tagen ab</translation>
        </message>
        <message>
            <location filename="../check/CheckReportNagios.cpp" />
            <source>errors: %1</source>
            <translation>Fehler: %1</translation>
        </message>
        <message>
            <location filename="../check/CheckReportNagios.cpp" />
            <source>warnings: %1</source>
            <translation>Warnungen: %1</translation>
        </message>
        <message>
            <location filename="../check/CheckReportNagios.cpp" />
            <source>configuration OK</source>
            <translation>Konfiguration OK</translation>
        </message>
        <message>
            <location filename="../check/CheckReportNagios.cpp" />
            <source>%1 configurations OK</source>
            <translation>%1 Konfigurationen OK</translation>
        </message>
        <message>
            <location filename="../check/CheckReportNagios.cpp" />
            <source>fewest days left: %1</source>
            <translation>wenigste verbleibende Tage: %1</translation>
        </message>
        <message>
            <location filename="../check/CheckReportNagios.cpp" />
            <source>%1 of %2 configurations critical</source>
            <translation>%1 von %2 Konfigurationen kritisch</translation>
        </message>
        <message>
            <location filename="../check/CheckReportNagios.cpp" />
            <source>%1 of %2 configurations with warnings</source>
            <translation>%1 von %2 Konfigurationen mit Warnungen</translation>
        </message>
        <message>
            <location filename="../check/CheckReportNagios.cpp" />
            <source>Usage: %1 --check FOLDER --nagios [--warn-days DAYS] [--crit-days DAYS] [--prometheus FILE] [--language en|de]</source>
            <translation>Aufruf: %1 --check ORDNER --nagios [--warn-days TAGE] [--crit-days TAGE] [--prometheus DATEI] [--language en|de]</translation>
        </message>
    </context>
    <context>
        <name>CheckReportPrometheus</name>
        <message>
            <location filename="../check/CheckReportPrometheus.cpp" />
            <source>The metrics for Prometheus were not written: %1.</source>
            <translation>Die Metriken für Prometheus wurden nicht geschrieben: %1.</translation>
        </message>
    </context>
    <context>
        <name>BatchConfigurations</name>
        <message>
            <location filename="../configurator/BatchConfigurations.cpp" />
            <source>The folder &quot;%1&quot; cannot be read: its contents are not listed to this user.</source>
            <translation>Der Ordner „%1“ kann nicht gelesen werden: Sein Inhalt wird diesem Benutzer nicht aufgelistet.</translation>
        </message>
        <message>
            <location filename="../configurator/BatchConfigurations.cpp" />
            <source>The folder &quot;%1&quot; is neither a configuration (it holds no %2) nor a configurations folder (none of its folders holds one).</source>
            <translation>Der Ordner „%1“ ist weder eine Konfiguration (er enthält kein %2) noch ein Konfigurationsordner (keiner seiner Ordner enthält eines).</translation>
        </message>
        <message>
            <location filename="../configurator/BatchConfigurations.cpp" />
            <source>the configuration names no private key (%1): complete it first (--complete) so that it has a pair of its own</source>
            <translation>die Konfiguration nennt keinen privaten Schlüssel (%1): Vervollständigen Sie sie zuerst (--complete), damit sie ein eigenes Paar hat</translation>
        </message>
        <message>
            <location filename="../configurator/BatchConfigurations.cpp" />
            <source>its private key %1 cannot be read: %2</source>
            <translation>ihr privater Schlüssel %1 kann nicht gelesen werden: %2</translation>
        </message>
        <message>
            <location filename="../configurator/BatchConfigurations.cpp" />
            <source>its private key %1 does not open with the runtime's password (TRV_UA_KEY_PASSWORD)</source>
            <translation>ihr privater Schlüssel %1 lässt sich mit dem Kennwort der Laufzeit (TRV_UA_KEY_PASSWORD) nicht öffnen</translation>
        </message>
    </context>
    <context>
        <name>BatchImportCommand</name>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>%1 (%2)</source>
            <translation>%1 (%2)</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>Matches no configuration's key: %1</source>
            <translation>Passt zu keinem Schlüssel einer Konfiguration: %1</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>%1 of %2 configurations have their signed certificate.</source>
            <translation>%1 von %2 Konfigurationen haben ihr signiertes Zertifikat.</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>Refused: %1.</source>
            <translation>Abgelehnt: %1.</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>The folder &quot;%1&quot; of signed certificates cannot be read.</source>
            <translation>Der Ordner „%1“ mit den signierten Zertifikaten kann nicht gelesen werden.</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>Skipped %1: %2.</source>
            <translation>%1 übersprungen: %2.</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>Skipped %1: it holds no certificate and no revocation list (DER or PEM).</source>
            <translation>%1 übersprungen: Die Datei enthält weder ein Zertifikat noch eine Sperrliste (DER oder PEM).</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the configuration is unchanged</source>
            <translation>die Konfiguration bleibt unverändert</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>refused, %1; %2.</source>
            <translation>abgelehnt, %1; %2.</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>no signed certificate carries the public key of its private key %1</source>
            <translation>kein signiertes Zertifikat trägt den öffentlichen Schlüssel ihres privaten Schlüssels %1</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>unchanged, &quot;%1&quot; is already its certificate.</source>
            <translation>unverändert, „%1“ ist bereits ihr Zertifikat.</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the issuer certificate cannot be written to %1: %2</source>
            <translation>das Ausstellerzertifikat kann nicht nach %1 geschrieben werden: %2</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the revocation list cannot be written to %1: %2</source>
            <translation>die Sperrliste kann nicht nach %1 geschrieben werden: %2</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the new pair cannot be put into %1: %2</source>
            <translation>das neue Paar kann nicht nach %1 gelegt werden: %2</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the discovery server cannot be given the new certificate: %1</source>
            <translation>dem Discovery-Server kann das neue Zertifikat nicht übergeben werden: %1</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>%1: the discovery server is not set up on this computer (%2); registration stays as it is.</source>
            <translation>%1: Der Discovery-Server ist auf diesem Computer nicht eingerichtet (%2); die Registrierung bleibt, wie sie ist.</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>installed &quot;%1&quot; signed by &quot;%2&quot; as %3 (valid to %4)</source>
            <translation>„%1“, signiert von „%2“, als %3 installiert (gültig bis %4)</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>issuers added: %1</source>
            <translation>Aussteller hinzugefügt: %1</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>revocation lists added: %1</source>
            <translation>Sperrlisten hinzugefügt: %1</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the certificate &quot;%1&quot; expired on %2</source>
            <translation>das Zertifikat „%1“ ist am %2 abgelaufen</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the certificate &quot;%1&quot; is not valid before %2</source>
            <translation>das Zertifikat „%1“ ist nicht vor %2 gültig</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the certificate &quot;%1&quot; names no application URI; the server's is &quot;%2&quot;</source>
            <translation>das Zertifikat „%1“ nennt keinen Anwendungs-URI; der des Servers ist „%2“</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the certificate &quot;%1&quot; carries the application URI &quot;%2&quot;, but the server's is &quot;%3&quot;</source>
            <translation>das Zertifikat „%1“ trägt den Anwendungs-URI „%2“, der des Servers ist aber „%3“</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the certificate &quot;%1&quot; does not name the server's host &quot;%2&quot;</source>
            <translation>das Zertifikat „%1“ nennt den Host „%2“ des Servers nicht</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>no issuer: the certificate of &quot;%1&quot;, which signed &quot;%2&quot;, is neither among the signed files nor in PKI_SECURITY/issuers or trusted</source>
            <translation>kein Aussteller: Das Zertifikat von „%1“, das „%2“ signiert hat, ist weder unter den signierten Dateien noch in PKI_SECURITY/issuers oder trusted</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the certificate of the authority &quot;%1&quot; expired on %2</source>
            <translation>das Zertifikat der Zertifizierungsstelle „%1“ ist am %2 abgelaufen</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the certificate of the authority &quot;%1&quot; is not valid before %2</source>
            <translation>das Zertifikat der Zertifizierungsstelle „%1“ ist nicht vor %2 gültig</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the certificate &quot;%1&quot; is revoked by the revocation list of &quot;%2&quot;</source>
            <translation>das Zertifikat „%1“ ist durch die Sperrliste von „%2“ gesperrt</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the signature of &quot;%1&quot; does not verify with the key of its issuer &quot;%2&quot;</source>
            <translation>die Signatur von „%1“ lässt sich mit dem Schlüssel ihres Ausstellers „%2“ nicht prüfen</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the certificate &quot;%1&quot; is self-signed: it is not one a certificate authority issued</source>
            <translation>das Zertifikat „%1“ ist selbstsigniert: Es wurde nicht von einer Zertifizierungsstelle ausgestellt</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the certificate of &quot;%1&quot; is not a certificate authority: it cannot issue certificates</source>
            <translation>das Zertifikat von „%1“ ist keine Zertifizierungsstelle: Es kann keine Zertifikate ausstellen</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the certificate &quot;%1&quot; cannot be verified: %2</source>
            <translation>das Zertifikat „%1“ kann nicht geprüft werden: %2</translation>
        </message>
        <message>
            <location filename="../configurator/BatchImportCommand.cpp" />
            <source>the certificate &quot;%1&quot; is too weak for the SHA-256 policies the server offers: %2</source>
            <translation>das Zertifikat „%1“ ist zu schwach für die SHA-256-Richtlinien, die der Server anbietet: %2</translation>
        </message>
    </context>
    <context>
        <name>BatchRequestCommand</name>
        <message>
            <location filename="../configurator/BatchRequestCommand.cpp" />
            <source>The folder &quot;%1&quot; for the requests cannot be made.</source>
            <translation>Der Ordner „%1“ für die Anforderungen kann nicht angelegt werden.</translation>
        </message>
        <message>
            <location filename="../configurator/BatchRequestCommand.cpp" />
            <source>%1: request written to %2</source>
            <translation>%1: Anforderung nach %2 geschrieben</translation>
        </message>
        <message>
            <location filename="../configurator/BatchRequestCommand.cpp" />
            <source>%1: refused, %2</source>
            <translation>%1: abgelehnt, %2</translation>
        </message>
        <message>
            <location filename="../configurator/BatchRequestCommand.cpp" />
            <source>%1 of %2 requests written.</source>
            <translation>%1 von %2 Anforderungen geschrieben.</translation>
        </message>
        <message>
            <location filename="../configurator/BatchRequestCommand.cpp" />
            <source>Refused: %1.</source>
            <translation>Abgelehnt: %1.</translation>
        </message>
        <message>
            <location filename="../configurator/BatchRequestCommand.cpp" />
            <source>the configuration names no server name: complete it first (--complete)</source>
            <translation>die Konfiguration nennt keinen Servernamen: Vervollständigen Sie sie zuerst (--complete)</translation>
        </message>
        <message>
            <location filename="../configurator/BatchRequestCommand.cpp" />
            <source>the certificate generator did not finish in time</source>
            <translation>der Zertifikatsgenerator ist nicht rechtzeitig fertig geworden</translation>
        </message>
        <message>
            <location filename="../configurator/BatchRequestCommand.cpp" />
            <source>the certificate generator did not produce a request for the key %1 (%2)</source>
            <translation>der Zertifikatsgenerator hat keine Anforderung für den Schlüssel %1 erzeugt (%2)</translation>
        </message>
        <message>
            <location filename="../configurator/BatchRequestCommand.cpp" />
            <source>the certificate generator failed: %1</source>
            <translation>der Zertifikatsgenerator ist fehlgeschlagen: %1</translation>
        </message>
    </context>
<context>
    <name>CheckReport</name>
    <message>
        <source>en</source>
        <comment>locale of the dates in the report</comment>
        <translation>de</translation>
    </message>
</context>
</TS>
