<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
</TS>
