<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ConfigurationLock</name>
    <message>
        <location filename="../configurator/ConfigurationLock.cpp" line="76"/>
        <source>The configuration in &quot;%1&quot; cannot be locked for this configurator: %2 cannot be created: %3.</source>
        <translation>Die Konfiguration in &quot;%1&quot; kann für diesen Konfigurator nicht gesperrt werden: %2 kann nicht angelegt werden: %3.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationLock.cpp" line="90"/>
        <source>The configuration in &quot;%1&quot; is open in another configurator: %2 (process %3 on %4). Close it there first; nothing was changed here.</source>
        <translation>Die Konfiguration in &quot;%1&quot; ist in einem anderen Konfigurator geöffnet: %2 (Prozess %3 auf %4). Schließen Sie sie zuerst dort; hier wurde nichts geändert.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationLock.cpp" line="94"/>
        <source>a program</source>
        <translation>ein Programm</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationLock.cpp" line="95"/>
        <source>this computer</source>
        <translation>diesem Computer</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationLock.cpp" line="110"/>
        <source>The configuration in &quot;%1&quot; is locked by %2, which names no owner. If no configurator has it open, delete that file.</source>
        <translation>Die Konfiguration in &quot;%1&quot; ist durch %2 gesperrt, die keinen Besitzer nennt. Wenn kein Konfigurator sie geöffnet hat, löschen Sie diese Datei.</translation>
    </message>
</context>
<context>
    <name>ConfigurationReader</name>
    <message>
        <location filename="../configurator/ConfigurationReader.cpp" line="130"/>
        <source>%1 is %2 bytes long; a configuration document has at most %3 bytes (%4 MiB).</source>
        <translation>%1 ist %2 Bytes lang; ein Konfigurationsdokument hat höchstens %3 Bytes (%4 MiB).</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationReader.cpp" line="152"/>
        <location filename="../configurator/ConfigurationReader.cpp" line="259"/>
        <source>%1 is not an XML document: %2 (line %3, column %4).</source>
        <translation>%1 ist kein XML-Dokument: %2 (Zeile %3, Spalte %4).</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationReader.cpp" line="171"/>
        <source>%1 is not valid UTF-8: the byte 0x%2 at line %3, column %4 is not part of a UTF-8 character. A document in another encoding names it in its XML declaration, such as &lt;?xml version=&quot;1.0&quot; encoding=&quot;ISO-8859-1&quot;?&gt;.</source>
        <translation>%1 ist kein gültiges UTF-8: Das Byte 0x%2 in Zeile %3, Spalte %4 gehört zu keinem UTF-8-Zeichen. Ein Dokument in einer anderen Kodierung nennt sie in seiner XML-Deklaration, etwa &lt;?xml version=&quot;1.0&quot; encoding=&quot;ISO-8859-1&quot;?&gt;.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationReader.cpp" line="199"/>
        <source>%1 holds the character U+%2, which an XML document cannot hold (line %3, column %4).</source>
        <translation>%1 enthält das Zeichen U+%2, das ein XML-Dokument nicht enthalten kann (Zeile %3, Spalte %4).</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationReader.cpp" line="212"/>
        <source>%1 nests its elements deeper than %2 levels (line %3, column %4); a configuration document has at most %2.</source>
        <translation>%1 verschachtelt seine Elemente tiefer als %2 Ebenen (Zeile %3, Spalte %4); ein Konfigurationsdokument hat höchstens %2.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationReader.cpp" line="243"/>
        <source>%1 holds text made of white space alone (line %2, column %3): a character reference, a non-breaking space or a CDATA section. Such text would be lost on reading, so the configurator does not open the document.</source>
        <translation>%1 enthält Text, der nur aus Leerraum besteht (Zeile %2, Spalte %3): eine Zeichenreferenz, ein geschütztes Leerzeichen oder ein CDATA-Abschnitt. Solcher Text ginge beim Lesen verloren, daher öffnet der Konfigurator das Dokument nicht.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationReader.cpp" line="250"/>
        <source>%1 holds a document type declaration (line %2, column %3). Its declarations and entities would be lost on saving, so the configurator does not open such a document.</source>
        <translation>%1 enthält eine Dokumenttyp-Deklaration (Zeile %2, Spalte %3). Ihre Deklarationen und Entitäten gingen beim Speichern verloren, daher öffnet der Konfigurator ein solches Dokument nicht.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationReader.cpp" line="255"/>
        <source>%1 refers to the entity &quot;%2&quot; that it does not declare (line %3, column %4).</source>
        <translation>%1 verweist auf die Entität &quot;%2&quot;, die es nicht deklariert (Zeile %3, Spalte %4).</translation>
    </message>
</context>
<context>
    <name>ConfigurationSerializer</name>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="117"/>
        <source>A CDATA section in %1 holds the character U+%2, which an XML document cannot hold.</source>
        <translation>Ein CDATA-Abschnitt in %1 enthält das Zeichen U+%2, das ein XML-Dokument nicht enthalten kann.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="124"/>
        <source>A CDATA section in %1 holds &quot;]]&gt;&quot;, which would end it early.</source>
        <translation>Ein CDATA-Abschnitt in %1 enthält &quot;]]&gt;&quot;, was ihn vorzeitig beenden würde.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="134"/>
        <source>A comment in %1 holds the character U+%2, which an XML document cannot hold.</source>
        <translation>Ein Kommentar in %1 enthält das Zeichen U+%2, das ein XML-Dokument nicht enthalten kann.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="141"/>
        <source>A comment in %1 holds &quot;--&quot; or ends with &quot;-&quot;, which an XML comment cannot.</source>
        <translation>Ein Kommentar in %1 enthält &quot;--&quot; oder endet mit &quot;-&quot;, was ein XML-Kommentar nicht kann.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="154"/>
        <source>The processing instruction &quot;%1&quot; in %2 holds the character U+%3, which an XML document cannot hold.</source>
        <translation>Die Verarbeitungsanweisung &quot;%1&quot; in %2 enthält das Zeichen U+%3, das ein XML-Dokument nicht enthalten kann.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="163"/>
        <source>The processing instruction &quot;%1&quot; in %2 cannot be written as it stands.</source>
        <translation>Die Verarbeitungsanweisung &quot;%1&quot; in %2 kann so nicht geschrieben werden.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="172"/>
        <source>%1 refers to the entity &quot;%2&quot;, which the configurator does not write.</source>
        <translation>%1 verweist auf die Entität &quot;%2&quot;, die der Konfigurator nicht schreibt.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="176"/>
        <source>The document has a document type declaration, which the configurator does not write.</source>
        <translation>Das Dokument hat eine Dokumenttyp-Deklaration, die der Konfigurator nicht schreibt.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="180"/>
        <source>%1 holds a node of type %2, which a configuration document cannot hold.</source>
        <translation>%1 enthält einen Knoten des Typs %2, den ein Konfigurationsdokument nicht enthalten kann.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="189"/>
        <source>The text in %1 holds the character U+%2, which an XML document cannot hold.</source>
        <translation>Der Text in %1 enthält das Zeichen U+%2, das ein XML-Dokument nicht enthalten kann.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="213"/>
        <source>The element %1 is nested deeper than %2 levels.</source>
        <translation>Das Element %1 ist tiefer als %2 Ebenen verschachtelt.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="218"/>
        <source>An element in %1 has no name.</source>
        <translation>Ein Element in %1 hat keinen Namen.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="221"/>
        <source>The name of the element %1 holds the character U+%2, which an XML document cannot hold.</source>
        <translation>Der Name des Elements %1 enthält das Zeichen U+%2, das ein XML-Dokument nicht enthalten kann.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="241"/>
        <source>The attribute %1 of the element %2 holds the character U+%3, which an XML document cannot hold.</source>
        <translation>Das Attribut %1 des Elements %2 enthält das Zeichen U+%3, das ein XML-Dokument nicht enthalten kann.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="336"/>
        <source>%1 has %2 children in one and %3 in the other.</source>
        <translation>%1 hat im einen %2 Kinder und im anderen %3.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="342"/>
        <source>child %1 of %2</source>
        <translation>Kind %1 von %2</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="345"/>
        <source>The %1 is of another kind.</source>
        <translation>Das %1 ist von anderer Art.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="349"/>
        <source>The text of the %1 differs.</source>
        <translation>Der Text des %1 unterscheidet sich.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="357"/>
        <source>The %1 has another name.</source>
        <translation>Das %1 hat einen anderen Namen.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="359"/>
        <source>The attributes of %1 differ.</source>
        <translation>Die Attribute von %1 unterscheiden sich.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="368"/>
        <location filename="../configurator/ConfigurationSerializer.cpp" line="372"/>
        <source>The %1 differs.</source>
        <translation>Das %1 unterscheidet sich.</translation>
    </message>
</context>
<context>
    <name>ConfigurationSession</name>
    <message>
        <location filename="../configurator/ConfigurationSession.cpp" line="106"/>
        <source>The plug-in refused the configuration &quot;%1&quot; (result 0x%2).</source>
        <translation>Das Plug-in hat die Konfiguration &quot;%1&quot; abgelehnt (Ergebnis 0x%2).</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSession.cpp" line="136"/>
        <source>The configuration &quot;%1&quot; was not saved: its settings are not valid.</source>
        <translation>Die Konfiguration &quot;%1&quot; wurde nicht gespeichert: ihre Einstellungen sind ungültig.</translation>
    </message>
</context>
<context>
    <name>ConfigurationStore</name>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="43"/>
        <source>A configuration needs a name.</source>
        <translation>Eine Konfiguration braucht einen Namen.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="45"/>
        <source>A configuration name cannot begin or end with a space.</source>
        <translation>Ein Konfigurationsname darf nicht mit einem Leerzeichen beginnen oder enden.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="49"/>
        <source>&quot;%1&quot; cannot be the name of a folder.</source>
        <translation>&quot;%1&quot; kann nicht der Name eines Ordners sein.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="59"/>
        <source>The configuration folder &quot;%1&quot; does not exist.</source>
        <translation>Der Konfigurationsordner &quot;%1&quot; existiert nicht.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="61"/>
        <source>&quot;%1&quot; is not a folder.</source>
        <translation>&quot;%1&quot; ist kein Ordner.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="72"/>
        <source>The folder &quot;%1&quot; holds no configuration document (%2).</source>
        <translation>Der Ordner &quot;%1&quot; enthält kein Konfigurationsdokument (%2).</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="81"/>
        <source>The configuration document cannot be read: %1.</source>
        <translation>Das Konfigurationsdokument kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="88"/>
        <source>&quot;%1&quot; is not a configuration document: its root element is &lt;%2&gt;, expected &lt;%3&gt;.</source>
        <translation>&quot;%1&quot; ist kein Konfigurationsdokument: sein Wurzelelement ist &lt;%2&gt;, erwartet wird &lt;%3&gt;.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="99"/>
        <source>The configuration document &quot;%1&quot; cannot be written: %2.</source>
        <translation>Das Konfigurationsdokument &quot;%1&quot; kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="103"/>
        <source>its folder does not exist</source>
        <translation>sein Ordner existiert nicht</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="106"/>
        <source>a folder stands in its place</source>
        <translation>an seiner Stelle steht ein Ordner</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="124"/>
        <source>The configuration document &quot;%1&quot; was not written: %2 The file on disk is unchanged.</source>
        <translation>Das Konfigurationsdokument &quot;%1&quot; wurde nicht geschrieben: %2 Die Datei auf dem Datenträger ist unverändert.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="139"/>
        <source>The configuration document &quot;%1&quot; was not written: the new version cannot be read back (%2).</source>
        <translation>Das Konfigurationsdokument &quot;%1&quot; wurde nicht geschrieben: Die neue Fassung kann nicht zurückgelesen werden (%2).</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="143"/>
        <source>The configuration document &quot;%1&quot; was not written: the new version does not read back: %2</source>
        <translation>Das Konfigurationsdokument &quot;%1&quot; wurde nicht geschrieben: Die neue Fassung lässt sich nicht zurücklesen: %2</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="147"/>
        <source>The configuration document &quot;%1&quot; was not written: the new version reads back as another document. %2</source>
        <translation>Das Konfigurationsdokument &quot;%1&quot; wurde nicht geschrieben: Die neue Fassung liest sich als ein anderes Dokument. %2</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="153"/>
        <source>The configuration was not saved: %1. The document on disk is unchanged.</source>
        <translation>Die Konfiguration wurde nicht gespeichert: %1. Das Dokument auf dem Datenträger ist unverändert.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="174"/>
        <location filename="../configurator/ConfigurationStore.cpp" line="206"/>
        <location filename="../configurator/ConfigurationStore.cpp" line="227"/>
        <source>A configuration named &quot;%1&quot; already exists in &quot;%2&quot;.</source>
        <translation>Eine Konfiguration namens &quot;%1&quot; existiert bereits in &quot;%2&quot;.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="186"/>
        <location filename="../configurator/ConfigurationStore.cpp" line="200"/>
        <source>The configurations folder &quot;%1&quot; cannot be created: %2.</source>
        <translation>Der Konfigurationenordner &quot;%1&quot; kann nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="210"/>
        <source>The folder &quot;%1&quot; cannot be created: %2.</source>
        <translation>Der Ordner &quot;%1&quot; kann nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="232"/>
        <source>The configuration &quot;%1&quot; cannot be renamed to &quot;%2&quot;: %3.</source>
        <translation>Die Konfiguration &quot;%1&quot; kann nicht in &quot;%2&quot; umbenannt werden: %3.</translation>
    </message>
</context>
<context>
    <name>ConfiguratorApplication</name>
    <message>
        <location filename="../configurator/ConfiguratorApplication.cpp" line="79"/>
        <source>Try &quot;%1 --help&quot;.</source>
        <translation>Siehe &quot;%1 --help&quot;.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorApplication.cpp" line="86"/>
        <source>The window cannot be shown: no display is set (DISPLAY or WAYLAND_DISPLAY). Use --complete or --screenshot, or start the configurator on a display.</source>
        <translation>Das Fenster kann nicht angezeigt werden: Es ist kein Bildschirm eingestellt (DISPLAY oder WAYLAND_DISPLAY). Verwenden Sie --complete oder --screenshot, oder starten Sie den Konfigurator auf einem Bildschirm.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorApplication.cpp" line="117"/>
        <source>The language catalogue %1 is missing; the texts stay English.</source>
        <translation>Der Sprachkatalog %1 fehlt; die Texte bleiben englisch.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorApplication.cpp" line="156"/>
        <source>Saved %1</source>
        <translation>Gespeichert: %1</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorApplication.cpp" line="192"/>
        <source>The screenshot cannot be written to %1.</source>
        <translation>Das Bildschirmfoto kann nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorApplication.cpp" line="196"/>
        <source>Screenshot: %1</source>
        <translation>Bildschirmfoto: %1</translation>
    </message>
</context>
<context>
    <name>ConfiguratorMainWindow</name>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="99"/>
        <source>Created the configuration &quot;%1&quot;.</source>
        <translation>Die Konfiguration &quot;%1&quot; wurde angelegt.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="135"/>
        <source>Saved %1.</source>
        <translation>%1 gespeichert.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="172"/>
        <source>The configuration &quot;%1&quot; has unsaved changes.
Do you want to save them?</source>
        <translation>Die Konfiguration &quot;%1&quot; enthält ungespeicherte Änderungen.
Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="215"/>
        <source>New configuration</source>
        <translation>Neue Konfiguration</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="216"/>
        <source>Name of the new configuration (a folder in %1):</source>
        <translation>Name der neuen Konfiguration (ein Ordner in %1):</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="226"/>
        <source>Open configuration</source>
        <translation>Konfiguration öffnen</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="227"/>
        <source>Configuration documents (%1)</source>
        <translation>Konfigurationsdokumente (%1)</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="241"/>
        <source>Rename configuration</source>
        <translation>Konfiguration umbenennen</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="241"/>
        <source>New name:</source>
        <translation>Neuer Name:</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="258"/>
        <source>The host name of this computer is taken over when the configuration is saved.</source>
        <translation>Der Hostname dieses Computers wird beim Speichern der Konfiguration übernommen.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="275"/>
        <source>The language catalogue %1 is missing or damaged.</source>
        <translation>Der Sprachkatalog %1 fehlt oder ist beschädigt.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="324"/>
        <source>Configurator</source>
        <translation>Konfigurator</translation>
    </message>
</context>
<context>
    <name>ConfiguratorMainWindowClass</name>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="14"/>
        <source>Configurator</source>
        <translation>Konfigurator</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="37"/>
        <source>No configuration is open.
Create one with File &gt; New or open one with File &gt; Open.</source>
        <translation>Keine Konfiguration ist geöffnet.
Legen Sie eine mit Datei &gt; Neu an oder öffnen Sie eine mit Datei &gt; Öffnen.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="81"/>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="95"/>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="106"/>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="109"/>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="114"/>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="117"/>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="122"/>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="125"/>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="130"/>
        <source>&amp;Rename...</source>
        <translation>&amp;Umbenennen...</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="133"/>
        <source>F2</source>
        <translation>F2</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="138"/>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="141"/>
        <source>Ctrl+W</source>
        <translation>Ctrl+W</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="146"/>
        <source>Refresh &amp;host name</source>
        <translation>&amp;Hostnamen aktualisieren</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="149"/>
        <source>Take the host name of this computer into the server endpoint and certificate when the configuration is saved</source>
        <translation>Den Hostnamen dieses Computers beim Speichern der Konfiguration in den Server-Endpunkt und das Zertifikat übernehmen</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="154"/>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.ui" line="157"/>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
</context>
<context>
    <name>ConfiguratorOptions</name>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="51"/>
        <source>Configurator: opens configurations and lets the OPC UA server plug-in edit them.
A configuration is a folder inside a configurations folder; the folder&apos;s name is the configuration&apos;s name and it holds the document %1 (root element &lt;%2&gt;).

Environment:
  %3  folder holding the certificate generator (OPC Foundation/UA/v1.0/Bin/Opc.Ua.CertificateGenerator.exe);
      when unset: %4
  %5  folder holding the discovery server&apos;s ini file (OPC Foundation/UA/Discovery/ualds.ini);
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
        <location filename="../configurator/ConfiguratorOptions.cpp" line="72"/>
        <source>Folder holding %1 (default: %2).</source>
        <translation>Ordner, der %1 enthält (Vorgabe: %2).</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="75"/>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="87"/>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="97"/>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="77"/>
        <source>Port a new server endpoint gets (default: 4840).</source>
        <translation>Port, den ein neuer Server-Endpunkt erhält (Vorgabe: 4840).</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="78"/>
        <source>port</source>
        <translation>Port</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="80"/>
        <source>User interface language: en or de (default: en).</source>
        <translation>Sprache der Oberfläche: en oder de (Vorgabe: en).</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="81"/>
        <source>language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="84"/>
        <source>Configurations folder that File &gt; New and Open start in (default: %1; opening a configuration makes its parent folder the configurations folder).</source>
        <translation>Konfigurationsordner, in dem Datei &gt; Neu und Öffnen beginnen (Vorgabe: %1; das Öffnen einer Konfiguration macht ihren übergeordneten Ordner zum Konfigurationsordner).</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="90"/>
        <source>Without a window: open the configuration in &lt;folder&gt;, let the plug-in complete it (defaults, certificates, trust exchange), save it silently and print a summary. Messages go to standard error. Exit code 0 when saved, 2 when the plug-in&apos;s validation refused (the document is not written), 3 when saved but the plug-in reported an error, 1 for anything else (the document stays as it was; a configuration open in another configurator or whose document cannot be written is refused before the plug-in loads it).</source>
        <translation>Ohne Fenster: die Konfiguration in &lt;folder&gt; öffnen, vom Plug-in vervollständigen lassen (Vorgaben, Zertifikate, Vertrauensaustausch), still speichern und eine Zusammenfassung ausgeben. Meldungen gehen an die Standardfehlerausgabe. Exit-Code 0 wenn gespeichert, 2 wenn die Prüfung des Plug-ins ablehnte (das Dokument wird nicht geschrieben), 3 wenn gespeichert, das Plug-in aber einen Fehler meldete, 1 für alles andere (das Dokument bleibt, wie es war; eine Konfiguration, die in einem anderen Konfigurator geöffnet ist oder deren Dokument nicht geschrieben werden kann, wird abgelehnt, bevor das Plug-in sie lädt).</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="100"/>
        <source>Render the main window into &lt;file&gt; (PNG) once the configuration is loaded and the window has settled, print the file&apos;s path and exit.</source>
        <translation>Das Hauptfenster in &lt;file&gt; (PNG) zeichnen, sobald die Konfiguration geladen und das Fenster zur Ruhe gekommen ist, den Pfad der Datei ausgeben und beenden.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="103"/>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="111"/>
        <source>Configuration folder to open in the window.</source>
        <translation>Konfigurationsordner, der im Fenster geöffnet wird.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="138"/>
        <source>The default port must be a number between 1 and 65535, not &quot;%1&quot;.</source>
        <translation>Der Vorgabeport muss eine Zahl zwischen 1 und 65535 sein, nicht &quot;%1&quot;.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="144"/>
        <source>Unknown language &quot;%1&quot;: use en or de.</source>
        <translation>Unbekannte Sprache &quot;%1&quot;: verwenden Sie en oder de.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="153"/>
        <source>Only one configuration folder can be opened.</source>
        <translation>Es kann nur ein Konfigurationsordner geöffnet werden.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="158"/>
        <source>--complete needs a configuration folder.</source>
        <translation>--complete braucht einen Konfigurationsordner.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="162"/>
        <source>--complete runs without a window: it takes no other folder and no --screenshot.</source>
        <translation>--complete läuft ohne Fenster: es nimmt keinen weiteren Ordner und kein --screenshot.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="167"/>
        <source>--screenshot needs a file name.</source>
        <translation>--screenshot braucht einen Dateinamen.</translation>
    </message>
</context>
<context>
    <name>PluginHost</name>
    <message>
        <location filename="../configurator/PluginHost.cpp" line="41"/>
        <source>The plug-in &quot;%1&quot; does not exist.</source>
        <translation>Das Plug-in &quot;%1&quot; existiert nicht.</translation>
    </message>
    <message>
        <location filename="../configurator/PluginHost.cpp" line="47"/>
        <source>&quot;%1&quot; is not a Qt plug-in: it carries no plug-in metadata.</source>
        <translation>&quot;%1&quot; ist kein Qt-Plug-in: es enthält keine Plug-in-Metadaten.</translation>
    </message>
    <message>
        <location filename="../configurator/PluginHost.cpp" line="50"/>
        <source>&quot;%1&quot; is not the OPC UA server plug-in: its interface id is &quot;%2&quot;, expected &quot;%3&quot;.</source>
        <translation>&quot;%1&quot; ist nicht das OPC-UA-Server-Plug-in: seine Schnittstellenkennung ist &quot;%2&quot;, erwartet wird &quot;%3&quot;.</translation>
    </message>
    <message>
        <location filename="../configurator/PluginHost.cpp" line="56"/>
        <source>&quot;%1&quot; is not the OPC UA server plug-in: its metadata keys do not contain &quot;%2&quot;.</source>
        <translation>&quot;%1&quot; ist nicht das OPC-UA-Server-Plug-in: seine Metadatenschlüssel enthalten &quot;%2&quot; nicht.</translation>
    </message>
    <message>
        <location filename="../configurator/PluginHost.cpp" line="63"/>
        <source>The plug-in &quot;%1&quot; cannot be loaded: %2</source>
        <translation>Das Plug-in &quot;%1&quot; kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <location filename="../configurator/PluginHost.cpp" line="67"/>
        <source>&quot;%1&quot; does not implement the configurator plug-in interface (%2).</source>
        <translation>&quot;%1&quot; implementiert die Plug-in-Schnittstelle des Konfigurators nicht (%2).</translation>
    </message>
</context>
</TS>
