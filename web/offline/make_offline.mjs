// The site's two forms for use without a network, made from the built site:
//
//   node make_offline.mjs SITE TEMPLATE
//
// SITE/sw.js, the service worker (TEMPLATE with this build's version and
// the list of every file of the site), which keeps the published site
// working offline; and SITE/sorting-demos.html, the whole page in one file,
// its scripts, styles, programs and sources inside it, which runs opened
// from a folder, a USB stick or an e-mail, with no server.
import { createHash } from "node:crypto";
import { readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { join, relative } from "node:path";

const [site, template] = process.argv.slice(2);
const single = "sorting-demos.html";
const made = new Set(["sw.js", single]);

function filesBelow(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? filesBelow(path) : [relative(site, path)];
  });
}
const files = filesBelow(site)
  .filter((file) => !made.has(file))
  .sort();

// The version: every file's path and bytes.
const hash = createHash("sha256");
for (const file of files) hash.update(file).update("\0").update(readFileSync(join(site, file)));
const version = hash.digest("hex").slice(0, 16);
writeFileSync(
  join(site, "sw.js"),
  readFileSync(template, "utf8")
    .replace("__VERSION__", version)
    .replace("__FILES__", JSON.stringify(["./", ...files.map((file) => `./${file}`)])),
);

// The page in one file. Its modules are data: addresses in an import map,
// under names of their own, since a data: module has no address for the
// relative names its imports give; every file that the page fetches is
// inside it (sortdemoFiles, base64), which the page looks in first.
const read = (file) => readFileSync(join(site, file));
const base64 = (bytes) => Buffer.from(bytes).toString("base64");
const modules = [
  "page.js", "host.js", "texts.js", "files.js", "compare.js", "compare_fields.js", "compare_state.js", "compare_tables.js",
  "runs.js", "plot.js",
  "vendor/xterm.js", "vendor/highlight/core.min.js", "vendor/highlight/cpp.min.js",
];
const named = (file) => `sortdemo/${file}`;
const imports = Object.fromEntries(
  modules.map((file) => {
    const source = read(file)
      .toString("utf8")
      .replace(/((?:from|import)\s*\(?\s*)"\.\/([^"]+)"/g, (_, head, path) => `${head}"${named(path)}"`);
    return [named(file), `data:text/javascript;base64,${base64(source)}`];
  }),
);
const fetched = files.filter(
  (file) => file === "programs.json" || file.startsWith("programs/") || file.startsWith("sources/") || file === "vendor/chart.umd.min.js",
);
const embedded = Object.fromEntries(fetched.map((file) => [file, base64(read(file))]));
const inline = (text) => text.replace(/<\/(script|style)/gi, "<\\/$1");
let page = read("index.html").toString("utf8");
page = page.replace(/<link rel="manifest"[^>]*>\n?/, "");
page = page.replace(/<link rel="stylesheet" href="([^"]+)">/g, (_, file) => `<style>\n${inline(read(file).toString("utf8"))}\n</style>`);
page = page.replace(
  '<script type="module" src="page.js"></script>',
  `<script>window.sortdemoFiles = ${JSON.stringify(embedded)};</script>\n` +
    `<script type="importmap">${JSON.stringify({ imports })}</script>\n` +
    `<script type="module">import "${named("page.js")}";</script>`,
);
writeFileSync(join(site, single), page);
