"use strict";
// A configuration whose certificate the company's authority signed, served
// by server.js with its chain (certificate, issuing CA, root); a client that
// trusts the company's CA certificates (and holds their revocation lists)
// logs on with SignAndEncrypt / Basic256Sha256.
//
//   node cachain.js --modules DIR CONFIGURATION FILE...
//
// Each FILE is a CA certificate to trust (PEM or DER) or, named *.crl, a
// revocation list (DER). node-opcua accepts a certificate only when the CA
// that signed it directly is in its trust list, so the issuing CA goes there
// beside the root. Prints "OK" and exits 0 when the session activated and
// the server presented the configuration's certificate with its chain.
const childProcess = require("child_process");
const crypto = require("crypto");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { modulesRequire } = require("./modules");
const section = require("./configuration");

const SERVER_START_TIMEOUT_MS = 30000;
const CONNECTION_TIMEOUT_MS = 15000;
const POLICY = "http://opcfoundation.org/UA/SecurityPolicy#Basic256Sha256";

function fail(message) {
    process.stderr.write(`cachain.js: ${message}\n`);
    process.exitCode = 1;
}

function withTimeout(promise, ms, what) {
    let timer;
    const timeout = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`${what} took longer than ${ms / 1000} s`)), ms);
    });
    return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

function startServer(modules, folder, work) {
    const child = childProcess.spawn(process.execPath,
                                     [path.join(__dirname, "server.js"), "--modules", modules, folder, work],
                                     { env: process.env, stdio: ["pipe", "pipe", "pipe"] });
    let err = "";
    child.stderr.on("data", (d) => {
        err += d;
    });
    const ready = new Promise((resolve, reject) => {
        let out = "";
        const timer = setTimeout(() => reject(new Error("the server did not start in time")),
                                 SERVER_START_TIMEOUT_MS);
        child.stdout.on("data", (d) => {
            out += d;
            if (out.split("\n").some((l) => l.startsWith("READY "))) {
                clearTimeout(timer);
                resolve();
            }
        });
        child.once("exit", (code, signal) => {
            clearTimeout(timer);
            reject(new Error(`the server stopped (${signal || `exit code ${code}`}): ${err.trim()}`));
        });
    });
    return { child, ready, stderr: () => err };
}

async function main() {
    const args = process.argv.slice(2);
    if (args.length < 3 || args[0] !== "--modules") {
        throw new Error("usage: cachain.js --modules DIR CONFIGURATION FILE...");
    }
    const [, modules, folder, ...files] = args;
    const opcua = modulesRequire(modules)("node-opcua");
    const { DOMParser } = modulesRequire(modules)("@xmldom/xmldom");
    const cfg = section.readConfiguration(folder, DOMParser);
    const served = fs.readFileSync(cfg.certificateFile);
    const lists = files.filter((f) => f.endsWith(".crl"));
    const authorities = files.filter((f) => !f.endsWith(".crl"))
        .map((f) => new crypto.X509Certificate(fs.readFileSync(f)).raw);

    const temp = fs.mkdtempSync(path.join(os.tmpdir(), "trv-cachain-"));
    const server = startServer(path.resolve(modules), folder, path.join(temp, "server"));
    try {
        await server.ready;
        const certificateManager = new opcua.OPCUACertificateManager({
            rootFolder: path.join(temp, "client-pki"),
            automaticallyAcceptUnknownCertificate: false,
        });
        await certificateManager.initialize();
        for (const authority of authorities) {
            await certificateManager.trustCertificate(authority);
            await certificateManager.addIssuer(authority);
        }
        for (const file of lists) await certificateManager.addRevocationList(fs.readFileSync(file));
        const client = opcua.OPCUAClient.create({
            applicationName: "TRV CA chain client",
            securityMode: opcua.MessageSecurityMode.SignAndEncrypt,
            securityPolicy: POLICY,
            clientCertificateManager: certificateManager,
            endpointMustExist: false,
            connectionStrategy: { maxRetry: 0 },
        });
        const url = section.endpointUrl("127.0.0.1", cfg.port, cfg.endPointSuffix);
        try {
            await withTimeout(client.connect(url), CONNECTION_TIMEOUT_MS, "connecting");
            const session = await withTimeout(client.createSession(), CONNECTION_TIMEOUT_MS, "the session");
            const state = await session.read({ nodeId: opcua.VariableIds.Server_ServerStatus_State });
            if (!state.statusCode.isGood()) throw new Error(`reading the server state: ${state.statusCode}`);
            const presented = Buffer.from(session.serverCertificate || []);
            await session.close();
            if (!presented.subarray(0, served.length).equals(served)) {
                throw new Error("the server did not present the configuration's certificate");
            }
            if (presented.length <= served.length) {
                throw new Error("the server presented its certificate without the chain");
            }
        } finally {
            await client.disconnect();
        }
        console.log("OK");
    } catch (error) {
        throw new Error(`${error.message}\nserver: ${server.stderr().trim()}`);
    } finally {
        server.child.stdin.end();
        server.child.kill("SIGTERM");
        fs.rmSync(temp, { recursive: true, force: true });
    }
}

main().catch((error) => fail(error && error.stack ? error.stack : String(error)));
