"use strict";
// Interoperability of a configuration completed by the configurator with a
// real OPC UA stack (node-opcua): a fresh configuration that offers every
// security pair and both password-less and user-name logons, on a typed
// endpoint host, is completed by `configurator --complete`; server.js serves
// it with the issued certificate and key, and a client logs on with every pair
// and every token, trusting that certificate only. The certificate must name
// the listed extra names and this computer's addresses; one more logon dials
// an extra name and checks that the certificate names it.
//
//   node --security-revert=CVE-2023-46809 interop.js --modules DIR
//        --configurator PROGRAM --section-source UAServerSection.cpp
//
// The revert lets Node.js 20 do the RSA PKCS#1 v1.5 decryption that
// Basic128Rsa15 and Basic256 need, here and in the server.
const childProcess = require("child_process");
const crypto = require("crypto");
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");
const { modulesRequire } = require("./modules");
const section = require("./configuration");

const SECURITY_REVERT = "--security-revert=CVE-2023-46809";
const TYPED_HOST = "127.0.0.1";
// Further names clients dial, listed in the configuration: a name that
// resolves to loopback (dialed) and a loopback alias (named only).
const EXTRA_NAMES = ["localhost", "127.0.0.2"];
// This computer's addresses as the configurator is told them: they must be in
// the certificate, and are never dialed.
const INTERFACE_ADDRESSES = ["192.0.2.44", "2001:db8::44"];
const SERVER_NAME = "Interop_UA_Server";
const SUFFIX = "Interop";
const USER = { name: "operator", password: "Ölpumpe 7 läuft" };
const CONFIGURATOR_TIMEOUT_MS = 60000;
const SERVER_START_TIMEOUT_MS = 30000;
const CONNECTION_TIMEOUT_MS = 15000;
const DEADLINE_MS = 100000;

function parseArguments(argv) {
    const options = {};
    for (let i = 2; i < argv.length; i += 2) {
        const key = argv[i].replace(/^--/, "");
        if (!["modules", "configurator", "section-source"].includes(key) || i + 1 >= argv.length) {
            throw new Error(`usage: interop.js --modules DIR --configurator PROGRAM ` +
                            `--section-source FILE (got "${argv[i]}")`);
        }
        options[key] = argv[i + 1];
    }
    for (const key of ["modules", "configurator", "section-source"]) {
        if (!options[key]) throw new Error(`interop.js: --${key} is missing`);
    }
    return options;
}

// Every policy URI the section writes: None goes with mode None only, every
// other policy with Sign and with SignAndEncrypt, as the security dialog offers them.
function offeredPairs(sourceFile) {
    const text = fs.readFileSync(sourceFile, "utf8");
    const uris = [...new Set([...text.matchAll(/"(http:\/\/opcfoundation\.org\/UA\/SecurityPolicy#[^"]+)"/g)]
        .map((m) => m[1]))];
    const none = uris.find((u) => u.endsWith("#None"));
    const secured = uris.filter((u) => u !== none);
    if (!none || secured.length === 0) {
        throw new Error(`${sourceFile} names no security policy URIs`);
    }
    return [
        { mode: "None", policyUri: none },
        ...["Sign", "SignAndEncrypt"].flatMap((mode) => secured.map((policyUri) => ({ mode, policyUri }))),
    ];
}

function escapeXml(text) {
    return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/"/g, "&quot;");
}

function documentText(pairs, port) {
    const policy = (p) =>
        `          <SecurityPolicy SecurityMode="${p.mode}" SecurityPolicyUri="${escapeXml(p.policyUri)}"/>`;
    const password = Buffer.from(USER.password, "utf8").toString("base64");
    return [
        `<?xml version="1.0" encoding="UTF-8"?>`,
        `<TRVConfiguration>`,
        `  <GW410>`,
        `    <UA_Server Enabled="true" UseUniqueNamespace="false">`,
        `      <Identity UAServerName="${SERVER_NAME}" UAServerHostName="${TYPED_HOST}"` +
            ` UAServerHostNameManuallyChanged="true" UAServerPort="${port}"` +
            ` UAServerEndPointSuffix="${SUFFIX}"` +
            ` UAServerAlternateHostNames="${EXTRA_NAMES.join(",")}"/>`,
        `      <Security>`,
        `        <SecurityPolicies>`,
        ...pairs.map(policy),
        `        </SecurityPolicies>`,
        `        <TokenPolicies>`,
        `          <TokenPolicy TokenId="Anonymous_Policy" TokenType="Anonymous"/>`,
        `          <TokenPolicy TokenId="UserName_Policy" TokenType="UserName"` +
            ` UserName="${escapeXml(USER.name)}" Password="${password}"/>`,
        `        </TokenPolicies>`,
        `      </Security>`,
        `    </UA_Server>`,
        `  </GW410>`,
        `</TRVConfiguration>`,
        ``,
    ].join("\n");
}

function freePort() {
    return new Promise((resolve, reject) => {
        const probe = net.createServer();
        probe.once("error", reject);
        probe.listen(0, TYPED_HOST, () => {
            const { port } = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

function withTimeout(promise, ms, what) {
    let timer;
    const timeout = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`${what} took longer than ${ms / 1000} s`)), ms);
    });
    return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

function runConfigurator(program, folder, environment) {
    return new Promise((resolve, reject) => {
        const child = childProcess.spawn(program, ["--complete", folder], {
            env: environment,
            stdio: ["ignore", "pipe", "pipe"],
        });
        let out = "";
        let err = "";
        child.stdout.on("data", (d) => (out += d));
        child.stderr.on("data", (d) => (err += d));
        const timer = setTimeout(() => child.kill("SIGKILL"), CONFIGURATOR_TIMEOUT_MS);
        child.once("error", (error) => {
            clearTimeout(timer);
            reject(new Error(`${program} cannot be started: ${error.message}`));
        });
        child.once("close", (code, signal) => {
            clearTimeout(timer);
            resolve({ code, signal, out, err });
        });
    });
}

// The URIs and IP addresses in a certificate's subjectAltName; Node.js quotes
// a value that holds a separator as a JSON string.
function subjectAltNames(x509) {
    const names = { uris: [], dns: [], ips: [] };
    const text = x509.subjectAltName || "";
    const entry = /(URI|DNS|IP Address):("(?:[^"\\]|\\.)*"|[^,]*)(?:, |$)/g;
    for (const m of text.matchAll(entry)) {
        const value = m[2].startsWith('"') ? JSON.parse(m[2]) : m[2];
        ({ URI: names.uris, DNS: names.dns, "IP Address": names.ips })[m[1]].push(value);
    }
    return names;
}

// An address as 16 bytes (IPv4 mapped), so that 2001:db8::44 and OpenSSL's
// 2001:DB8:0:0:0:0:0:44 compare equal.
function addressBytes(text) {
    if (net.isIPv4(text)) return Buffer.from([0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, ...text.split(".").map(Number)]);
    if (!net.isIPv6(text)) return null;
    const [head, tail] = text.includes("::") ? text.split("::") : [text, null];
    const groups = (part) => (part ? part.split(":") : []);
    const missing = tail === null ? 0 : 8 - groups(head).length - groups(tail).length;
    const all = [...groups(head), ...Array(missing).fill("0"), ...groups(tail)];
    return Buffer.from(all.flatMap((g) => [parseInt(g, 16) >> 8, parseInt(g, 16) & 255]));
}

// The check a client that verifies the host makes: the name it dialed is a
// DNS entry of subjectAltName (without case), or the address an IP entry.
function namesHost(san, host) {
    const wanted = addressBytes(host);
    if (wanted) return san.ips.some((ip) => { const b = addressBytes(ip); return b && b.equals(wanted); });
    return san.dns.some((d) => d.toLowerCase() === host.toLowerCase());
}

// Kills what it started and removes its folder, whatever happened.
class Cleanup {
    constructor() {
        this.children = [];
        this.folders = [];
    }
    async run() {
        for (const child of this.children) {
            if (child.exitCode !== null || child.signalCode !== null) continue;
            const gone = new Promise((resolve) => child.once("exit", resolve));
            child.stdin && child.stdin.end();
            child.kill("SIGTERM");
            const killer = setTimeout(() => child.kill("SIGKILL"), 3000);
            await gone;
            clearTimeout(killer);
        }
        this.children = [];
        for (const folder of this.folders) fs.rmSync(folder, { recursive: true, force: true });
        this.folders = [];
    }
    runNow() {
        for (const child of this.children) {
            try {
                child.kill("SIGKILL");
            } catch (_) {
                // already gone
            }
        }
        for (const folder of this.folders) fs.rmSync(folder, { recursive: true, force: true });
    }
}

function startServer(modules, folder, work, environment, cleanup) {
    const child = childProcess.spawn(
        process.execPath,
        [SECURITY_REVERT, path.join(__dirname, "server.js"), "--modules", modules, folder, work],
        { env: environment, stdio: ["pipe", "pipe", "pipe"] });
    cleanup.children.push(child);
    let err = "";
    child.stderr.on("data", (d) => {
        err += d;
        process.stderr.write(String(d).replace(/^/gm, "  server: "));
    });
    return new Promise((resolve, reject) => {
        let out = "";
        const timer = setTimeout(
            () => reject(new Error(`the server did not start within ${SERVER_START_TIMEOUT_MS / 1000} s`)),
            SERVER_START_TIMEOUT_MS);
        child.stdout.on("data", (d) => {
            out += d;
            const line = out.split("\n").find((l) => l.startsWith("READY "));
            if (line) {
                clearTimeout(timer);
                resolve(JSON.parse(line.slice("READY ".length)));
            }
        });
        child.once("exit", (code, signal) => {
            clearTimeout(timer);
            reject(new Error(`the server stopped (${signal || `exit code ${code}`}): ${err.trim()}`));
        });
    });
}

// One logon: the session must activate and answer a read; what the client saw
// of the server is checked afterwards.
async function connect(opcua, pair, token, url, certificateManager) {
    const client = opcua.OPCUAClient.create({
        applicationName: "TRV interoperability client",
        securityMode: opcua.MessageSecurityMode[pair.mode],
        securityPolicy: pair.policyUri,
        clientCertificateManager: certificateManager,
        // Whether the advertised endpoint matches the dialed one is a check of its own.
        endpointMustExist: false,
        connectionStrategy: { maxRetry: 0 },
        requestedSessionTimeout: 20000,
    });
    const seen = { session: "", certificate: null, endpointUrl: "" };
    try {
        await client.connect(url);
        const identity =
            token.type === "UserName"
                ? { type: opcua.UserTokenType.UserName, userName: token.userName, password: token.password }
                : { type: opcua.UserTokenType.Anonymous };
        const session = await client.createSession(identity);
        const state = await session.read({ nodeId: opcua.VariableIds.Server_ServerStatus_State });
        if (!state.statusCode.isGood()) throw new Error(`reading the server state: ${state.statusCode}`);
        seen.session = "ok";
        seen.certificate = session.serverCertificate;
        const endpoints = await client.getEndpoints();
        const match = endpoints.find(
            (e) => e.securityMode === opcua.MessageSecurityMode[pair.mode] && e.securityPolicyUri === pair.policyUri);
        seen.endpointUrl = match ? match.endpointUrl : "";
        await session.close();
    } finally {
        await client.disconnect();
    }
    return seen;
}

function cell(ok) {
    return ok === undefined ? "-" : ok ? "ok" : "FAIL";
}

function printTable(rows) {
    const header = ["security pair", "token", "session", "certificate", "endpoint", "application URI", "host in SAN"];
    const lines = rows.map((r) => [
        `${r.pair.mode} / ${section.policyName(r.pair.policyUri)}`,
        r.token.type === "UserName" ? `UserName (${r.token.userName})` : r.token.type,
        cell(r.session),
        cell(r.certificate),
        cell(r.endpoint),
        cell(r.uri),
        cell(r.host),
    ]);
    const widths = header.map((h, i) => Math.max(h.length, ...lines.map((l) => l[i].length)));
    const format = (cells) => cells.map((c, i) => c.padEnd(widths[i])).join("  ").trimEnd();
    console.log(format(header));
    console.log(widths.map((w) => "-".repeat(w)).join("  "));
    for (const l of lines) console.log(format(l));
}

async function main() {
    const options = parseArguments(process.argv);
    const major = Number(process.versions.node.split(".")[0]);
    if (major < 20) throw new Error(`node-opcua needs Node.js 20 or newer, this is ${process.version}`);
    if (!process.execArgv.includes(SECURITY_REVERT)) {
        throw new Error(`start node with ${SECURITY_REVERT}: Basic128Rsa15 and Basic256 need RSA PKCS#1 v1.5`);
    }
    const load = modulesRequire(path.resolve(options.modules));
    const { DOMParser } = load("@xmldom/xmldom");
    const opcua = load("node-opcua");

    const cleanup = new Cleanup();
    const deadline = setTimeout(() => {
        console.error(`interop: FAIL, not finished within ${DEADLINE_MS / 1000} s`);
        cleanup.runNow();
        process.exit(1);
    }, DEADLINE_MS);
    for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) {
        process.on(signal, () => {
            cleanup.runNow();
            process.exit(1);
        });
    }
    process.on("exit", () => cleanup.runNow());

    const failures = [];
    const check = (ok, what, detail) => {
        console.log(`${ok ? "ok  " : "FAIL"} ${what}${ok || !detail ? "" : `: ${detail}`}`);
        if (!ok) failures.push(what);
        return ok;
    };
    try {
        const temp = fs.mkdtempSync(path.join(os.tmpdir(), "trv-interop-"));
        cleanup.folders.push(temp);
        const folder = path.join(temp, "configurations", "Interop");
        fs.mkdirSync(folder, { recursive: true });
        fs.mkdirSync(path.join(temp, "tmp"));
        const requested = offeredPairs(options["section-source"]);
        const port = await freePort();
        fs.writeFileSync(path.join(folder, section.DOCUMENT), documentText(requested, port));

        // One password for the configurator, which encrypts the key with it, and
        // for the server, which opens the key with it; a fresh one unless the
        // environment sets it. The generator's temporary store goes to our folder.
        const environment = {
            ...process.env,
            TMPDIR: path.join(temp, "tmp"),
            TRV_INTERFACE_ADDRESSES: INTERFACE_ADDRESSES.join(","),
        };
        if (!environment.TRV_UA_KEY_PASSWORD) {
            environment.TRV_UA_KEY_PASSWORD = crypto.randomBytes(18).toString("base64url");
        }

        console.log(`configuration: ${folder}`);
        console.log(`typed endpoint: ${section.endpointUrl(TYPED_HOST, port, SUFFIX)}`);
        const completion = await runConfigurator(options.configurator, folder, environment);
        const summary = completion.out.trim().replace(/^/gm, "  ");
        console.log(`configurator --complete (exit ${completion.signal || completion.code}):\n${summary}`);
        if (!check(completion.code === 0, "configurator --complete saves the configuration",
                   `exit ${completion.signal || completion.code}\n${completion.err}`)) {
            return failures;
        }

        const cfg = section.readConfiguration(folder, DOMParser);
        const key = (p) => `${p.mode} ${p.policyUri}`;
        const completed = new Set(cfg.pairs.map(key));
        const missing = requested.filter((p) => !completed.has(key(p))).map(key);
        check(cfg.enabled, "the completed document keeps the server enabled");
        check(missing.length === 0, "the completed document offers every requested security pair",
              `missing ${missing.join(", ")}`);
        check(cfg.tokens.some((t) => t.type === "Anonymous") &&
                  cfg.tokens.some((t) => t.type === "UserName" && t.userName === USER.name &&
                                         t.password === USER.password),
              "the completed document keeps the Anonymous and UserName tokens");
        check(cfg.hostName === TYPED_HOST, `the completed document keeps the typed host ${TYPED_HOST}`,
              `UAServerHostName is "${cfg.hostName}"`);

        const issued = fs.readFileSync(cfg.certificateFile);
        const expectedUri = section.applicationUri(TYPED_HOST, SERVER_NAME);
        const dialed = section.endpointUrl(TYPED_HOST, port, SUFFIX);

        const offer = await startServer(path.resolve(options.modules), folder, path.join(temp, "server"),
                                        environment, cleanup);
        console.log(`server: listening, advertises ${[...new Set(offer.endpoints.map((e) => e.endpointUrl))].join(", ")}`);

        const certificateManager = new opcua.OPCUACertificateManager({
            rootFolder: path.join(temp, "client-pki"),
            automaticallyAcceptUnknownCertificate: false,
        });
        await certificateManager.initialize();
        await certificateManager.trustCertificate(issued);

        const rows = [];
        const details = new Set();
        for (const pair of cfg.pairs) {
            for (const token of cfg.tokens) {
                const row = { pair, token };
                rows.push(row);
                const what = `${pair.mode} / ${section.policyName(pair.policyUri)} with ${token.type}`;
                let seen;
                try {
                    seen = await withTimeout(connect(opcua, pair, token, dialed, certificateManager),
                                             CONNECTION_TIMEOUT_MS, what);
                } catch (error) {
                    row.session = false;
                    details.add(`session ${what}: ${error.message}`);
                    continue;
                }
                row.session = true;
                const served = Buffer.from(seen.certificate || []);
                row.certificate = served.equals(issued);
                if (!row.certificate) details.add("certificate: the server did not present the issued certificate");
                row.endpoint = seen.endpointUrl === dialed;
                if (!row.endpoint) {
                    details.add(`endpoint: the server advertises ${seen.endpointUrl || "no endpoint"} ` +
                                `for the pair, the client dialed ${dialed}`);
                }
                const san = subjectAltNames(new crypto.X509Certificate(served));
                row.uri = san.uris.length === 1 && san.uris[0] === expectedUri;
                if (!row.uri) {
                    details.add(`application URI: the certificate says ${san.uris.join(", ") || "none"}, ` +
                                `the configuration implies ${expectedUri}`);
                }
                row.host = namesHost(san, TYPED_HOST);
                if (!row.host) {
                    details.add(`host in SAN: ${TYPED_HOST} is not among the certificate's IP addresses ` +
                                `(subjectAltName: ${new crypto.X509Certificate(served).subjectAltName})`);
                }
            }
        }
        // Every listed name and every interface address is in the certificate,
        // and a client that checks the host connects by the extra name.
        const issuedNames = subjectAltNames(new crypto.X509Certificate(issued));
        for (const name of [...EXTRA_NAMES, ...INTERFACE_ADDRESSES]) {
            check(namesHost(issuedNames, name), `the certificate names ${name}`,
                  new crypto.X509Certificate(issued).subjectAltName);
        }
        const secured = cfg.pairs.find((p) => p.mode === "SignAndEncrypt");
        const anonymous = cfg.tokens.find((t) => t.type === "Anonymous");
        if (check(Boolean(secured && anonymous), "a secured pair with Anonymous to dial by name")) {
            const byName = section.endpointUrl(EXTRA_NAMES[0], port, SUFFIX);
            try {
                const seen = await withTimeout(connect(opcua, secured, anonymous, byName, certificateManager),
                                               CONNECTION_TIMEOUT_MS, `dialing ${byName}`);
                const served = subjectAltNames(new crypto.X509Certificate(Buffer.from(seen.certificate || [])));
                check(namesHost(served, EXTRA_NAMES[0]),
                      `${byName} connects and the host check passes`, "the certificate does not name it");
            } catch (error) {
                check(false, `${byName} connects and the host check passes`, error.message);
            }
        }

        console.log("");
        printTable(rows);
        console.log("");
        for (const d of details) console.log(`  ${d}`);
        const keys = ["session", "certificate", "endpoint", "uri", "host"];
        const bad = rows.filter((r) => keys.some((k) => r[k] !== true));
        const sessions = rows.filter((r) => r.session).length;
        console.log(`connections: ${rows.length}, sessions activated: ${sessions}, rows with a failed check: ${bad.length}`);
        if (rows.length === 0) failures.push("no connection tried");
        if (bad.length > 0) failures.push(`${bad.length} of ${rows.length} connections`);
    } finally {
        clearTimeout(deadline);
        await cleanup.run();
    }
    return failures;
}

main().then(
    (failures) => {
        console.log(failures.length === 0 ? "interop: PASS" : `interop: FAIL (${failures.join("; ")})`);
        process.exit(failures.length === 0 ? 0 : 1);
    },
    (error) => {
        console.error(`interop: FAIL, ${error && error.message ? error.message : error}`);
        process.exit(1);
    });
