// Where the engines' drivers and browsers are, as the web build finds them,
// for the page's benchmarks, which run outside ctest: set where the
// environment does not say otherwise.
import { join } from "node:path";

export function findEngines(buildDir) {
  const defaults = {
    SORTDEMO_NPM: join(buildDir, "web/npm"),
    SORTDEMO_CHROMIUM: "/usr/bin/chromium",
    SORTDEMO_FIREFOX: "/usr/bin/firefox-esr",
    SORTDEMO_WEBKIT_DRIVER: "/usr/bin/WebKitWebDriver",
    SORTDEMO_WEBKIT_BROWSER: "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
    SORTDEMO_XVFB: "/usr/bin/Xvfb",
  };
  for (const [name, value] of Object.entries(defaults)) process.env[name] ??= value;
}
