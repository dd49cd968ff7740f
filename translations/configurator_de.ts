<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ConfigurationSession</name>
    <message>
        <location filename="../configurator/ConfigurationSession.cpp" line="66"/>
        <source>The plug-in refused the configuration &quot;%1&quot; (result 0x%2).</source>
        <translation>Das Plug-in hat die Konfiguration &quot;%1&quot; abgelehnt (Ergebnis 0x%2).</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationSession.cpp" line="96"/>
        <source>The configuration &quot;%1&quot; was not saved: its settings are not valid.</source>
        <translation>Die Konfiguration &quot;%1&quot; wurde nicht gespeichert: ihre Einstellungen sind ungültig.</translation>
    </message>
</context>
<context>
    <name>ConfigurationStore</name>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="34"/>
        <source>A configuration needs a name.</source>
        <translation>Eine Konfiguration braucht einen Namen.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="36"/>
        <source>A configuration name cannot begin or end with a space.</source>
        <translation>Ein Konfigurationsname darf nicht mit einem Leerzeichen beginnen oder enden.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="40"/>
        <source>&quot;%1&quot; cannot be the name of a folder.</source>
        <translation>&quot;%1&quot; kann nicht der Name eines Ordners sein.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="57"/>
        <source>The configuration folder &quot;%1&quot; does not exist.</source>
        <translation>Der Konfigurationsordner &quot;%1&quot; existiert nicht.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="59"/>
        <source>&quot;%1&quot; is not a folder.</source>
        <translation>&quot;%1&quot; ist kein Ordner.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="64"/>
        <source>The folder &quot;%1&quot; holds no configuration document (%2).</source>
        <translation>Der Ordner &quot;%1&quot; enthält kein Konfigurationsdokument (%2).</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="68"/>
        <location filename="../configurator/ConfigurationStore.cpp" line="72"/>
        <source>The configuration document &quot;%1&quot; cannot be read: %2.</source>
        <translation>Das Konfigurationsdokument &quot;%1&quot; kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="69"/>
        <source>not a file</source>
        <translation>keine Datei</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="80"/>
        <source>&quot;%1&quot; is not an XML document: %2 (line %3, column %4).</source>
        <translation>&quot;%1&quot; ist kein XML-Dokument: %2 (Zeile %3, Spalte %4).</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="84"/>
        <source>&quot;%1&quot; is not a configuration document: its root element is &lt;%2&gt;, expected &lt;%3&gt;.</source>
        <translation>&quot;%1&quot; ist kein Konfigurationsdokument: sein Wurzelelement ist &lt;%2&gt;, erwartet wird &lt;%3&gt;.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="102"/>
        <location filename="../configurator/ConfigurationStore.cpp" line="128"/>
        <source>The configuration document &quot;%1&quot; cannot be written: %2.</source>
        <translation>Das Konfigurationsdokument &quot;%1&quot; kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="154"/>
        <location filename="../configurator/ConfigurationStore.cpp" line="175"/>
        <source>A configuration named &quot;%1&quot; already exists in &quot;%2&quot;.</source>
        <translation>Eine Konfiguration namens &quot;%1&quot; existiert bereits in &quot;%2&quot;.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="161"/>
        <source>The folder &quot;%1&quot; cannot be created: %2.</source>
        <translation>Der Ordner &quot;%1&quot; kann nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfigurationStore.cpp" line="182"/>
        <source>The configuration &quot;%1&quot; cannot be renamed to &quot;%2&quot;: %3.</source>
        <translation>Die Konfiguration &quot;%1&quot; kann nicht in &quot;%2&quot; umbenannt werden: %3.</translation>
    </message>
</context>
<context>
    <name>ConfiguratorApplication</name>
    <message>
        <location filename="../configurator/ConfiguratorApplication.cpp" line="40"/>
        <source>Try &quot;%1 --help&quot;.</source>
        <translation>Siehe &quot;%1 --help&quot;.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorApplication.cpp" line="47"/>
        <source>The window cannot be shown: no display is set (DISPLAY or WAYLAND_DISPLAY). Use --complete or --screenshot, or start the configurator on a display.</source>
        <translation>Das Fenster kann nicht angezeigt werden: Es ist kein Bildschirm eingestellt (DISPLAY oder WAYLAND_DISPLAY). Verwenden Sie --complete oder --screenshot, oder starten Sie den Konfigurator auf einem Bildschirm.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorApplication.cpp" line="78"/>
        <source>The language catalogue %1 is missing; the texts stay English.</source>
        <translation>Der Sprachkatalog %1 fehlt; die Texte bleiben englisch.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorApplication.cpp" line="108"/>
        <source>Saved %1</source>
        <translation>Gespeichert: %1</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorApplication.cpp" line="143"/>
        <source>The screenshot cannot be written to %1.</source>
        <translation>Das Bildschirmfoto kann nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorApplication.cpp" line="147"/>
        <source>Screenshot: %1</source>
        <translation>Bildschirmfoto: %1</translation>
    </message>
</context>
<context>
    <name>ConfiguratorMainWindow</name>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="83"/>
        <source>The configurations folder &quot;%1&quot; cannot be created: %2.</source>
        <translation>Der Konfigurationsordner &quot;%1&quot; kann nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="92"/>
        <source>Created the configuration &quot;%1&quot;.</source>
        <translation>Die Konfiguration &quot;%1&quot; wurde angelegt.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="115"/>
        <source>Saved %1.</source>
        <translation>%1 gespeichert.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="148"/>
        <source>The configuration &quot;%1&quot; has unsaved changes.
Do you want to save them?</source>
        <translation>Die Konfiguration &quot;%1&quot; enthält ungespeicherte Änderungen.
Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="181"/>
        <source>New configuration</source>
        <translation>Neue Konfiguration</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="182"/>
        <source>Name of the new configuration (a folder in %1):</source>
        <translation>Name der neuen Konfiguration (ein Ordner in %1):</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="192"/>
        <source>Open configuration</source>
        <translation>Konfiguration öffnen</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="193"/>
        <source>Configuration documents (%1)</source>
        <translation>Konfigurationsdokumente (%1)</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="207"/>
        <source>Rename configuration</source>
        <translation>Konfiguration umbenennen</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="207"/>
        <source>New name:</source>
        <translation>Neuer Name:</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="224"/>
        <source>The host name of this computer is taken over when the configuration is saved.</source>
        <translation>Der Hostname dieses Computers wird beim Speichern der Konfiguration übernommen.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="241"/>
        <source>The language catalogue %1 is missing or damaged.</source>
        <translation>Der Sprachkatalog %1 fehlt oder ist beschädigt.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorMainWindow.cpp" line="287"/>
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
        <location filename="../configurator/ConfiguratorOptions.cpp" line="95"/>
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
        <source>Without a window: open the configuration in &lt;folder&gt;, let the plug-in complete it (defaults, certificates, trust exchange), save it silently and print a summary. Messages go to standard error. Exit code 0 when saved, 2 when the plug-in&apos;s validation refused (nothing is written), 3 when saved but the plug-in reported an error, 1 for anything else.</source>
        <translation>Ohne Fenster: die Konfiguration in &lt;Ordner&gt; öffnen, vom Plug-in vervollständigen lassen (Vorgaben, Zertifikate, Vertrauensaustausch), still speichern und eine Zusammenfassung ausgeben. Meldungen gehen auf die Standardfehlerausgabe. Rückgabewert 0 nach dem Speichern, 2 wenn die Prüfung des Plug-ins ablehnt (nichts wird geschrieben), 3 wenn gespeichert wurde, das Plug-in aber einen Fehler meldete, 1 in allen anderen Fällen.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="98"/>
        <source>Render the main window into &lt;file&gt; (PNG) once the configuration is loaded, print the file&apos;s path and exit.</source>
        <translation>Das Hauptfenster nach dem Laden der Konfiguration in &lt;Datei&gt; (PNG) zeichnen, den Pfad der Datei ausgeben und beenden.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="100"/>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="108"/>
        <source>Configuration folder to open in the window.</source>
        <translation>Konfigurationsordner, der im Fenster geöffnet wird.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="135"/>
        <source>The default port must be a number between 1 and 65535, not &quot;%1&quot;.</source>
        <translation>Der Vorgabeport muss eine Zahl zwischen 1 und 65535 sein, nicht &quot;%1&quot;.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="141"/>
        <source>Unknown language &quot;%1&quot;: use en or de.</source>
        <translation>Unbekannte Sprache &quot;%1&quot;: verwenden Sie en oder de.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="150"/>
        <source>Only one configuration folder can be opened.</source>
        <translation>Es kann nur ein Konfigurationsordner geöffnet werden.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="155"/>
        <source>--complete needs a configuration folder.</source>
        <translation>--complete braucht einen Konfigurationsordner.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="159"/>
        <source>--complete runs without a window: it takes no other folder and no --screenshot.</source>
        <translation>--complete läuft ohne Fenster: es nimmt keinen weiteren Ordner und kein --screenshot.</translation>
    </message>
    <message>
        <location filename="../configurator/ConfiguratorOptions.cpp" line="164"/>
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
