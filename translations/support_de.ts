<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>SettingsText</name>
    <message>
        <source>&quot;%1&quot; is a link that leads round in a loop</source>
        <translation>„%1“ ist eine Verknüpfung, die im Kreis führt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a link to &quot;%2&quot;, which does not exist</source>
        <translation>„%1“ ist eine Verknüpfung auf „%2“, das nicht existiert</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not exist</source>
        <translation>„%1“ existiert nicht</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a file</source>
        <translation>„%1“ ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a device, not a file</source>
        <translation>„%1“ ist ein Gerät, keine Datei</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a named pipe (FIFO), not a file</source>
        <translation>„%1“ ist eine benannte Pipe (FIFO), keine Datei</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a socket, not a file</source>
        <translation>„%1“ ist ein Socket, keine Datei</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file</source>
        <translation>„%1“ ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2 bytes long, more than the limit of %3 bytes</source>
        <translation>„%1“ ist %2 Bytes groß, mehr als die Grenze von %3 Bytes</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not readable UTF-16 text</source>
        <translation>„%1“ ist kein lesbarer UTF-16-Text</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither UTF-8 text nor UTF-16 text with a byte order mark</source>
        <translation>„%1“ ist weder UTF-8-Text noch UTF-16-Text mit Byte-Order-Mark</translation>
    </message>
</context>
<context>
    <name>CertificatePairCheck</name>
    <message>
        <source>the certificate is not an X.509 certificate in DER form</source>
        <translation>Das Zertifikat ist kein X.509-Zertifikat in DER-Form</translation>
    </message>
    <message>
        <source>the private key does not open with the product&apos;s key password</source>
        <translation>Der private Schlüssel lässt sich mit dem Schlüsselkennwort des Produkts nicht öffnen</translation>
    </message>
    <message>
        <source>the private key does not belong to the certificate</source>
        <translation>Der private Schlüssel gehört nicht zum Zertifikat</translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>&quot;%1&quot; does not exist</source>
        <translation>„%1“ existiert nicht</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file</source>
        <translation>„%1“ ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder</source>
        <translation>„%1“ ist ein Ordner</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist</source>
        <translation>Der Ordner „%1“ existiert nicht</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be written: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a link, not a file</source>
        <translation>„%1“ ist eine Verknüpfung, keine Datei</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be moved to &quot;%2&quot;: a file of that name is there</source>
        <translation>„%1“ kann nicht nach „%2“ verschoben werden: Dort liegt eine Datei dieses Namens</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be moved to &quot;%2&quot;: %3</source>
        <translation>„%1“ kann nicht nach „%2“ verschoben werden: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be deleted: %2</source>
        <translation>„%1“ kann nicht gelöscht werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is larger than %2 bytes</source>
        <translation>„%1“ ist größer als %2 Bytes</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is read-only (mode %2); it was not replaced. Give its owner write permission if it is to be replaced</source>
        <translation>„%1“ ist schreibgeschützt (Modus %2); die Datei wurde nicht ersetzt. Geben Sie ihrem Besitzer Schreibrecht, wenn sie ersetzt werden soll</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is read-only for this account (it belongs to %2, mode %3); it was not replaced</source>
        <translation>„%1“ ist für dieses Konto schreibgeschützt (die Datei gehört %2, Modus %3); sie wurde nicht ersetzt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is read-only; it was not replaced</source>
        <translation>„%1“ ist schreibgeschützt; die Datei wurde nicht ersetzt</translation>
    </message>
    <message>
        <source>a link is not moved to another file system</source>
        <translation>eine Verknüpfung wird nicht in ein anderes Dateisystem verschoben</translation>
    </message>
    <message>
        <source>only a regular file moves to another file system</source>
        <translation>nur eine gewöhnliche Datei wird in ein anderes Dateisystem verschoben</translation>
    </message>
    <message>
        <source>the copy does not read back as the original</source>
        <translation>die zurückgelesene Kopie stimmt nicht mit dem Original überein</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be given to %2: %3</source>
        <translation>„%1“ kann nicht an %2 übergeben werden: %3</translation>
    </message>
</context>
<context>
    <name>PrivateTempStore</name>
    <message>
        <source>No private folder could be created in &quot;%1&quot;: %2</source>
        <translation>Im Ordner „%1“ kann kein privater Ordner angelegt werden: %2</translation>
    </message>
    <message>
        <source>TMPDIR &quot;%1&quot; cannot hold the certificate generator&apos;s private folder: %2. %3 is used instead.</source>
        <translation>TMPDIR „%1“ kann den privaten Ordner des Zertifikatsgenerators nicht aufnehmen: %2. Stattdessen wird %3 verwendet.</translation>
    </message>
    <message>
        <source>No private folder can be created for the certificate generator: the system&apos;s temporary folder %1 cannot be used: %2. Set TMPDIR to a folder of yours that you can write into.</source>
        <translation>Für den Zertifikatsgenerator kann kein privater Ordner angelegt werden: Der temporäre Ordner des Systems %1 ist nicht verwendbar: %2. Setzen Sie TMPDIR auf einen eigenen Ordner, in den Sie schreiben dürfen.</translation>
    </message>
    <message>
        <source>it is not an absolute path</source>
        <translation>er ist kein absoluter Pfad</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>er ist kein Ordner</translation>
    </message>
    <message>
        <source>it cannot be written into: %1</source>
        <translation>in ihn kann nicht geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>CertificateGeneratorContract</name>
    <message>
        <source>%1 holds a NUL character, which a command line cannot carry.</source>
        <translation>%1 enthält ein NUL-Zeichen, das eine Befehlszeile nicht tragen kann.</translation>
    </message>
    <message>
        <source>%1 holds a broken character (half of a UTF-16 surrogate pair).</source>
        <translation>%1 enthält ein zerbrochenes Zeichen (die Hälfte eines UTF-16-Ersatzpaares).</translation>
    </message>
    <message>
        <source>The store path</source>
        <translation>Der Speicherpfad</translation>
    </message>
    <message>
        <source>The server name</source>
        <translation>Der Servername</translation>
    </message>
    <message>
        <source>The host name</source>
        <translation>Der Hostname</translation>
    </message>
    <message>
        <source>The application URI</source>
        <translation>Die Anwendungs-URI</translation>
    </message>
    <message>
        <source>The private-key password</source>
        <translation>Das Kennwort des privaten Schlüssels</translation>
    </message>
    <message>
        <source>The host name &quot;%1&quot;</source>
        <translation>Der Hostname „%1“</translation>
    </message>
    <message>
        <source>The host name &quot;%1&quot; holds a comma, which separates the generator&apos;s host names.</source>
        <translation>Der Hostname „%1“ enthält ein Komma, das die Hostnamen des Generators trennt.</translation>
    </message>
    <message>
        <source>The private-key password is empty; the key would be written without protection.</source>
        <translation>Das Kennwort des privaten Schlüssels ist leer; der Schlüssel würde ungeschützt geschrieben.</translation>
    </message>
    <message>
        <source>The private-key password is longer than %1 bytes, the most the certificate generator takes.</source>
        <translation>Das Kennwort des privaten Schlüssels ist länger als %1 Bytes, das Höchste, was der Zertifikatsgenerator annimmt.</translation>
    </message>
</context>
<context>
    <name>OwnPairInstaller</name>
    <message>
        <source>%1 leads outside the configuration folder %2 or is not a folder; the certificate is not written there</source>
        <translation>%1 führt aus dem Konfigurationsordner %2 hinaus oder ist kein Ordner; das Zertifikat wird dort nicht geschrieben</translation>
    </message>
    <message>
        <source>%1 leads outside the PKI folder %2 or is not a folder; the certificate is not written there</source>
        <translation>%1 führt aus dem PKI-Ordner %2 hinaus oder ist kein Ordner; das Zertifikat wird dort nicht geschrieben</translation>
    </message>
    <message>
        <source>%1 is a link, not a folder</source>
        <translation>%1 ist eine Verknüpfung, kein Ordner</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made private: %2</source>
        <translation>Der Ordner %1 lässt sich nicht schützen: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not read back as written</source>
        <translation>„%1“ liest sich nicht so zurück, wie es geschrieben wurde</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created: %2</source>
        <translation>Der Ordner %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>the configuration names no certificate</source>
        <translation>die Konfiguration nennt kein Zertifikat</translation>
    </message>
    <message>
        <source>%1 is neither in %2 nor in %3</source>
        <translation>%1 liegt weder in %2 noch in %3</translation>
    </message>
    <message>
        <source>%1 and %2 are no pair the server can use: %3</source>
        <translation>%1 und %2 sind kein Paar, das der Server verwenden kann: %3</translation>
    </message>
    <message>
        <source>not a certificate in DER form</source>
        <translation>kein Zertifikat im DER-Format</translation>
    </message>
    <message>
        <source>the copy does not hold what %1 holds</source>
        <translation>die Kopie enthält nicht, was %1 enthält</translation>
    </message>
</context>
</TS>
