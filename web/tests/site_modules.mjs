// A module of the built site (SORTDEMO_SITE), for the tests in node of
// modules that import what the build makes beside them.
import { join } from "node:path";
import { pathToFileURL } from "node:url";

export function siteModule(name) {
  const site = process.env.SORTDEMO_SITE;
  if (!site) throw new Error("SORTDEMO_SITE names the built site");
  return import(pathToFileURL(join(site, name)).href);
}
