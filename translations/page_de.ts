<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TRV_CFG_DestUAServerPluginGui</name>
    <message>
        <source>The endpoint must begin with %1.</source>
        <translation>Der Endpunkt muss mit %1 beginnen.</translation>
    </message>
    <message>
        <source>The endpoint names no port. Write it after the host, as in %1.</source>
        <translation>Der Endpunkt nennt keinen Port. Schreiben Sie ihn hinter den Host, etwa %1.</translation>
    </message>
    <message>
        <source>%1 is not an IP address: an IPv4 address is four numbers from 0 to 255 separated by dots.</source>
        <translation>%1 ist keine IP-Adresse: Eine IPv4-Adresse besteht aus vier Zahlen von 0 bis 255, getrennt durch Punkte.</translation>
    </message>
    <message>
        <source>No certificate yet: one is issued when the configuration is saved.</source>
        <translation>Noch kein Zertifikat: Es wird beim Speichern der Konfiguration ausgestellt.</translation>
    </message>
    <message>
        <source>Expired on %1; SHA-1 thumbprint %2. A new one is issued at the next save.</source>
        <translation>Abgelaufen am %1; SHA-1-Fingerabdruck %2. Beim nächsten Speichern wird ein neues ausgestellt.</translation>
    </message>
    <message>
        <source>Valid until %1, due for renewal: a new one is issued at the next save; SHA-1 thumbprint %2.</source>
        <translation>Gültig bis %1, zur Erneuerung fällig: Beim nächsten Speichern wird ein neues ausgestellt; SHA-1-Fingerabdruck %2.</translation>
    </message>
    <message>
        <source>Valid until %1; SHA-1 thumbprint %2.</source>
        <translation>Gültig bis %1; SHA-1-Fingerabdruck %2.</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_DestUAServerPluginGui.cpp" line="169"/>
        <source>Data Destination - OPC UA Client</source>
        <comment>TRV_STRING_ID_02603</comment>
        <translation>Datenziel - OPC-UA-Client</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_DestUAServerPluginGui.cpp" line="174"/>
        <source>Current security configuration: %1.
Press Configure button to change the current supported security configurations.</source>
        <comment>TRV_STRING_ID_02604</comment>
        <translation>Aktuelle Sicherheitskonfiguration: %1.
Klicken Sie auf Konfigurieren, um die unterstützten Sicherheitskonfigurationen zu ändern.</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_DestUAServerPluginGui.cpp" line="178"/>
        <source>Multiple security</source>
        <comment>TRV_STRING_ID_02605</comment>
        <translation>Mehrere Sicherheitsmodi</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_DestUAServerPluginGui.cpp" line="180"/>
        <source>None</source>
        <comment>TRV_STRING_ID_02606</comment>
        <translation>Keine</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_DestUAServerPluginGui.cpp" line="182"/>
        <source>Sign</source>
        <comment>TRV_STRING_ID_02607</comment>
        <translation>Signieren</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_DestUAServerPluginGui.cpp" line="184"/>
        <source>Sign And Encrypt</source>
        <comment>TRV_STRING_ID_02608</comment>
        <translation>Signieren und verschlüsseln</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_DestUAServerPluginGui.cpp" line="190"/>
        <source>Current endpoint user token policy: %1. 
Press Configure button to change the current token policies supported by server.</source>
        <comment>TRV_STRING_ID_02609</comment>
        <translation>Aktuelle Benutzer-Token-Richtlinie des Endpunkts: %1. 
Klicken Sie auf Konfigurieren, um die vom Server unterstützten Token-Richtlinien zu ändern.</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_DestUAServerPluginGui.cpp" line="194"/>
        <source>Multiple token policies selected</source>
        <comment>TRV_STRING_ID_02610</comment>
        <translation>Mehrere Token-Richtlinien ausgewählt</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_DestUAServerPluginGui.cpp" line="201"/>
        <source>Anonymous policy</source>
        <comment>TRV_STRING_ID_02611</comment>
        <translation>Anonyme Richtlinie</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_DestUAServerPluginGui.cpp" line="203"/>
        <source>User name policy</source>
        <comment>TRV_STRING_ID_02612</comment>
        <translation>Benutzernamen-Richtlinie</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_DestUAServerPluginGui.cpp" line="205"/>
        <source>Certificate policy</source>
        <comment>TRV_STRING_ID_02613</comment>
        <translation>Zertifikatsrichtlinie</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_DestUAServerPluginGui.cpp" line="314"/>
        <source>Server name cannot be empty.</source>
        <comment>TRV_STRING_ID_02599</comment>
        <translation>Der Servername darf nicht leer sein.</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_DestUAServerPluginGui.cpp" line="331"/>
        <source>Invalid Hostname or Ip Address.</source>
        <comment>TRV_STRING_ID_02600</comment>
        <translation>Ungültiger Hostname oder ungültige IP-Adresse.</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_DestUAServerPluginGui.cpp" line="336"/>
        <source>Port number must be an integer between 1024 and 65535.</source>
        <comment>TRV_STRING_ID_02601</comment>
        <translation>Die Portnummer muss eine ganze Zahl zwischen 1024 und 65535 sein.</translation>
    </message>
</context>
<context>
    <name>TRV_CFG_UAServerClass</name>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="14"/>
        <source>Data Destination - UA Server</source>
        <translation>Datenziel - UA-Server</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="93"/>
        <source>&amp;Activate OPC UA</source>
        <translation>OPC UA &amp;aktivieren</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="122"/>
        <source>Activate or deactivate the data destination OPC UA for the local server application.</source>
        <translation>Aktivieren oder deaktivieren Sie das Datenziel OPC UA für die lokale Serveranwendung.</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="137"/>
        <source>Server Identity</source>
        <translation>Serveridentität</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="175"/>
        <source>OPC UA Clients can connect to the local application by using the following identities.</source>
        <translation>OPC-UA-Clients können sich mit den folgenden Identitäten mit der lokalen Anwendung verbinden.</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="193"/>
        <source>Serve&amp;r Name:</source>
        <translation>Se&amp;rvername:</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="232"/>
        <source>Acceptable formats for Server Endpoint are: opc.tcp://&lt;HostName&gt;:&lt;Port&gt;/&lt;Suffix&gt; or opc.tcp://&lt;Ip Address&gt;:&lt;Port&gt;/&lt;Suffix&gt;.</source>
        <translation>Zulässige Formate für den Server-Endpunkt: opc.tcp://&lt;Hostname&gt;:&lt;Port&gt;/&lt;Suffix&gt; oder opc.tcp://&lt;IP-Adresse&gt;:&lt;Port&gt;/&lt;Suffix&gt;.</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="247"/>
        <source>Server &amp;Endpoint:</source>
        <translation>Server-&amp;Endpunkt:</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="286"/>
        <source>&amp;More Info</source>
        <translation>&amp;Weitere Infos</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="319"/>
        <source>Security Configuration</source>
        <translation>Sicherheitskonfiguration</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="385"/>
        <source>C&amp;onfigure</source>
        <translation>K&amp;onfigurieren</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="400"/>
        <source>Authentication Settings</source>
        <translation>Authentifizierungseinstellungen</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="460"/>
        <source>Con&amp;figure</source>
        <translation>Kon&amp;figurieren</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="475"/>
        <source>Certificates</source>
        <translation>Zertifikate</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="501"/>
        <source>Press the Configure button for certificates handling.</source>
        <translation>Klicken Sie auf Konfigurieren, um die Zertifikate zu verwalten.</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="532"/>
        <source>Confi&amp;gure</source>
        <translation>Konfi&amp;gurieren</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="547"/>
        <source>D&amp;iscovery Server Registration</source>
        <translation>Reg&amp;istrierung beim Discovery-Server</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="582"/>
        <source>Activate or deactivate the discovery registration.
Press advanced button to configure below the details for registering to a discovery server.</source>
        <translation>Aktivieren oder deaktivieren Sie die Registrierung beim Discovery-Server.
Klicken Sie auf Erweitert, um die Einzelheiten der Registrierung bei einem Discovery-Server festzulegen.</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="617"/>
        <source>Adva&amp;nced</source>
        <translation>Erweiter&amp;t</translation>
    </message>
    <message>
        <location filename="../page/TRV_CFG_UAServerClass.ui" line="632"/>
        <source>&amp;Use unique namespace for all defined data source connections.</source>
        <translation>Eindeutigen &amp;Namensraum für alle definierten Datenquellenverbindungen verwenden.</translation>
    </message>
</context>
</TS>
