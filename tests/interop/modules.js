"use strict";
// The npm packages live where the build's `npm ci` put them, not beside these
// scripts: resolve them from that folder only, so that a stray node_modules in
// the source tree never shadows the pinned versions.
const fs = require("fs");
const path = require("path");
const { createRequire } = require("module");

// The line of npm's log that names the cause, such as a FetchError.
function firstError(log) {
    const lines = fs.readFileSync(log, "utf8").split("\n");
    const cause = lines.find((l) => /Error:/.test(l)) || lines.find((l) => /error/i.test(l));
    return cause ? cause.replace(/^npm (error|ERR!)\s*/, "").trim() : "no message";
}

function modulesRequire(installFolder) {
    const manifest = path.join(installFolder, "package.json");
    // The build's npm ci leaves the stamp only when the install is complete.
    if (!fs.existsSync(path.join(installFolder, "npm-ci.stamp"))) {
        const log = path.join(installFolder, "npm-ci.log");
        const reason = fs.existsSync(log)
            ? `npm ci failed there (${firstError(log)}); its output is in ${log}`
            : "the build has not run npm ci there (cmake --build <build folder>)";
        throw new Error(
            `node-opcua is not installed in ${installFolder}: ${reason}. ` +
                "The build installs it from the npm registry; the next build tries again.");
    }
    return createRequire(manifest);
}

module.exports = { modulesRequire };
