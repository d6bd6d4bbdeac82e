// The site's two forms for use without a network, made from the built site:
//
//   node make_offline.mjs SITE LIST TEMPLATE
//
// SITE/sw.js, the service worker (TEMPLATE with this build's version and
// the list of every file of the site), which keeps the published site
// working offline; and SITE/sorting-demos.html, the whole page in one file,
// its scripts, styles, programs, sources and licences inside it, which runs
// opened from a folder, a USB stick or an e-mail, with no server. LIST is
// the build's list of the site's files with their roles (site_files.json).
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { join, posix } from "node:path";

const [site, list, template] = process.argv.slice(2);
const listed = JSON.parse(readFileSync(list, "utf8")).files;
const single = "sorting-demos.html";
const withRole = (role) => listed.filter((file) => file.role === role).map((file) => file.path);
const files = listed
  .filter((file) => file.role !== "made")
  .map((file) => file.path)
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
const modules = withRole("module");
const named = (file) => `sortdemo/${file}`;
// A module's relative name (./x.js, ../part/y.js) is its path in the site
// from the folder of the module that names it.
const imports = Object.fromEntries(
  modules.map((file) => {
    const source = read(file)
      .toString("utf8")
      .replace(/((?:from|import)\s*\(?\s*)"(\.\.?\/[^"]+)"/g, (_, head, path) => `${head}"${named(posix.join(posix.dirname(file), path))}"`);
    return [named(file), `data:text/javascript;base64,${base64(source)}`];
  }),
);
const embedded = Object.fromEntries(withRole("fetched").map((file) => [file, base64(read(file))]));
const inline = (text) => text.replace(/<\/(script|style)/gi, "<\\/$1");
let page = read("index.html").toString("utf8");
// The licences, as text at the head of the page, where its source is read.
const licences = withRole("licence").map((file) => {
  const text = read(file).toString("utf8");
  if (text.includes("-->")) throw new Error(`${file} would end the comment that holds it`);
  return `${file}:\n\n${text.trim()}\n`;
});
page = page.replace("<html", `<!--\nThe licences of this page and of the libraries inside it.\n\n${licences.join("\n")}-->\n<html`);
page = page.replace(/<link rel="manifest"[^>]*>\n?/, "");
page = page.replace(/<link rel="stylesheet" href="([^"]+)">/g, (_, file) => `<style>\n${inline(read(file).toString("utf8"))}\n</style>`);
page = page.replace(
  '<script type="module" src="page/page.js"></script>',
  `<script>window.sortdemoFiles = ${JSON.stringify(embedded)};</script>\n` +
    `<script type="importmap">${JSON.stringify({ imports })}</script>\n` +
    `<script type="module">import "${named("page/page.js")}";</script>`,
);
writeFileSync(join(site, single), page);
