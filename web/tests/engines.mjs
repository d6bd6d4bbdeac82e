// The three browser engines that the page is tested in, each driven the way
// Debian's browser of it can be, behind one small face: start the browser,
// open a page of a given size, load, run a function in it, press keys,
// click, take a picture, close.
//
//   chromium  Debian's chromium, headless, through playwright-core
//   firefox   Debian's firefox-esr, headless, through puppeteer-core over
//             WebDriver BiDi
//   webkit    WebKitGTK (the engine of Safari): its MiniBrowser through
//             WebKitWebDriver and selenium-webdriver, in an Xvfb display of
//             its own, since it has no headless mode
//
// A key is named as playwright names it: "Enter", "Backspace", "Tab",
// "Escape", "Control+c", "Shift+Tab". `hasRole(selector, role)` asks the
// engine's own accessibility tree, which a screen reader reads, whether the
// element has that role.
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const need = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the tests through ctest (the web preset)`);
  return value;
};
const packageOf = (name, file) => import(pathToFileURL(join(need("SORTDEMO_NPM"), "node_modules", name, file)).href);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// `promise`, or a failure naming `what` after `ms`: a driver that stops
// answering fails the test instead of holding it until ctest's timeout.
function within(ms, what, promise) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms} ms`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// A port that no one listens on, for a driver that wants to be told one.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// The face of a playwright or puppeteer page, whose calls are alike but
// for a key with modifiers (`press`) and the accessibility tree
// (`hasRole`); `close` ends its context.
function pageFace(page, press, hasRole, close) {
  return {
    native: page,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    type: (text) => page.keyboard.type(text),
    press,
    click: (selector) => page.click(selector),
    screenshot: (path) => page.screenshot({ path }),
    hasRole,
    close,
  };
}

const chromium = {
  async launch() {
    const { chromium: driver } = await packageOf("playwright-core", "index.mjs");
    // Root in a container has no sandbox to drop into.
    const browser = await driver.launch({ executablePath: need("SORTDEMO_CHROMIUM"), args: ["--no-sandbox"] });
    return {
      async newPage({ viewport, device = {} }) {
        const context = await browser.newContext({ viewport, ...device });
        const page = await context.newPage();
        // Chromium's accessibility tree, through its DevTools protocol.
        const hasRole = async (selector, role) => {
          const cdp = await context.newCDPSession(page);
          try {
            const { root } = await cdp.send("DOM.getDocument", { depth: 0 });
            const { nodeId } = await cdp.send("DOM.querySelector", { nodeId: root.nodeId, selector });
            if (!nodeId) return false;
            const { nodes } = await cdp.send("Accessibility.getPartialAXTree", { nodeId, fetchRelatives: false });
            // Chromium's own name of a role, where it differs from ARIA's.
            const aria = { image: "img" };
            const found = nodes[0]?.role?.value;
            return (aria[found] ?? found) === role;
          } finally {
            await cdp.detach();
          }
        };
        // The names of every node of the tree, as a screen reader meets them.
        const accessibleNames = async () => {
          const cdp = await context.newCDPSession(page);
          try {
            const { nodes } = await cdp.send("Accessibility.getFullAXTree");
            return nodes.filter((node) => !node.ignored).map((node) => String(node.name?.value ?? ""));
          } finally {
            await cdp.detach();
          }
        };
        return {
          ...pageFace(page, (key) => page.keyboard.press(key), hasRole, () => context.close()),
          accessibleNames,
          context,
        };
      },
      close: () => browser.close(),
    };
  },
};

const firefox = {
  async launch() {
    const { default: puppeteer } = await packageOf("puppeteer-core", "lib/esm/puppeteer/puppeteer-core.js");
    const browser = await puppeteer.launch({ browser: "firefox", executablePath: need("SORTDEMO_FIREFOX"), headless: true });
    return {
      async newPage({ viewport }) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport(viewport);
        // puppeteer presses one key at a time: the modifiers are held.
        const press = async (key) => {
          const parts = key.length > 1 ? key.split("+") : [key];  // "+" alone is a key
          const last = parts.pop();
          for (const modifier of parts) await page.keyboard.down(modifier);
          await page.keyboard.press(last);
          for (const modifier of parts.reverse()) await page.keyboard.up(modifier);
        };
        // Firefox's accessibility tree, through WebDriver BiDi's search of
        // it by role (puppeteer's aria query).
        const hasRole = async (selector, role) => {
          const element = await page.$(selector);
          if (!element) return false;
          // Firefox's own name of a role, where it differs from ARIA's.
          const firefoxRole = { img: "image" }[role] ?? role;
          for (const found of await page.$$(`::-p-aria([role="${firefoxRole}"])`)) {
            if (await page.evaluate((a, b) => a === b, found, element)) return true;
          }
          return false;
        };
        return pageFace(page, press, hasRole, () => context.close());
      },
      close: () => browser.close(),
    };
  },
};

const webkit = {
  async launch() {
    const { Builder, By, Key } = await packageOf("selenium-webdriver", "index.js");
    // Xvfb picks a free display itself and writes its number.
    const xvfb = spawn(need("SORTDEMO_XVFB"), ["-displayfd", "3", "-screen", "0", "2600x1600x24", "-nolisten", "tcp"], {
      stdio: ["ignore", "ignore", "ignore", "pipe"],
    });
    const display = await new Promise((resolve, reject) => {
      let got = "";
      xvfb.stdio[3].on("data", (data) => {
        got += data;
        if (got.includes("\n")) resolve(`:${got.trim()}`);
      });
      xvfb.on("exit", () => reject(new Error("Xvfb did not start")));
    });
    const port = await freePort();
    // Skia paints on the CPU: its GPU painting threads, on the software GL
    // of an X display with no GPU, have been seen to crash the page
    // (a segfault in swrast_dri.so), which ends the session.
    const server = spawn(need("SORTDEMO_WEBKIT_DRIVER"), [`--port=${port}`], {
      stdio: "ignore",
      env: { ...process.env, DISPLAY: display, WEBKIT_SKIA_ENABLE_CPU_RENDERING: "1" },
    });
    const stop = () => {
      server.kill();
      xvfb.kill();
    };
    process.on("exit", stop);
    const keys = {
      Enter: Key.ENTER, Backspace: Key.BACK_SPACE, Tab: Key.TAB, Escape: Key.ESCAPE, Control: Key.CONTROL, Shift: Key.SHIFT,
      ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN, Home: Key.HOME, End: Key.END, Alt: Key.ALT,
    };
    const session = () =>
      new Builder()
        .usingServer(`http://127.0.0.1:${port}`)
        .withCapabilities({
          browserName: "MiniBrowser",
          "webkitgtk:browserOptions": { binary: need("SORTDEMO_WEBKIT_BROWSER"), args: ["--automation"] },
        })
        .build();
    // A browser that does not come up in time is asked for once more.
    const start = async () => {
      for (let tries = 1; ; ++tries) {
        try {
          const driver = await within(30000, "MiniBrowser's start", session());
          await driver.manage().setTimeouts({ script: 60000, pageLoad: 60000 });
          return driver;
        } catch (error) {
          if (tries === 3) throw error;
        }
      }
    };
    // The driver needs a moment to listen.
    for (let tries = 0; ; ++tries) {
      try {
        await within(2000, "WebKitWebDriver", fetch(`http://127.0.0.1:${port}/status`));
        break;
      } catch (error) {
        if (tries > 100) {
          stop();
          throw error;
        }
        await sleep(100);
      }
    }
    // One browser for all the pages, one page at a time: a page is closed by
    // leaving it.
    let started = null;
    return {
      async newPage({ viewport }) {
        started ??= start();
        const driver = await started;
        const w = (what, promise) => within(60000, `MiniBrowser: ${what}`, promise);
        await w("its window", driver.manage().window().setRect({ x: 0, y: 0, width: viewport.width, height: viewport.height }));
        return {
          native: driver,
          goto: (url) => w("a load", driver.get(url)),
          reload: () => w("a reload", driver.navigate().refresh()),
          // A promise that the function gives is waited for.
          evaluate: (fn, arg) =>
            w("a script", driver.executeAsyncScript(
              `const done = arguments[arguments.length - 1];
               Promise.resolve((${fn})(arguments[0])).then(done, (error) => done({ __error: String(error) }));`,
              arg,
            )).then((value) => {
              if (value && value.__error) throw new Error(value.__error);
              return value;
            }),
          type: (text) => w("keys", driver.actions().sendKeys(text).perform()),
          async press(key) {
            const parts = key.length > 1 ? key.split("+") : [key];  // "+" alone is a key
            const last = parts.pop();
            let actions = driver.actions();
            for (const modifier of parts) actions = actions.keyDown(keys[modifier]);
            actions = actions.sendKeys(keys[last] ?? last);
            for (const modifier of parts.reverse()) actions = actions.keyUp(keys[modifier]);
            await w("a key", actions.perform());
          },
          // The element's own click: the driver's would go to where the
          // element was when it looked, and the page may still be fitting
          // its terminal's font.
          click: (selector) => w("a click", driver.executeScript("document.querySelector(arguments[0]).click()", selector)),
          async screenshot(path) {
            const { writeFileSync } = await import("node:fs");
            writeFileSync(path, Buffer.from(await driver.takeScreenshot(), "base64"));
          },
          // WebKit's accessibility tree: WebDriver's computed role.
          async hasRole(selector, role) {
            const found = await w("an element", driver.findElements(By.css(selector)));
            if (found.length === 0) return false;
            // WebKit's own name of a role, where it differs from ARIA's.
            const computed = await w("a role", found[0].getAriaRole());
            return ({ image: "img" }[computed] ?? computed) === role;
          },
          close: () => w("leaving the page", driver.get("about:blank")),
        };
      },
      async close() {
        if (started) await within(30000, "MiniBrowser's end", (await started).quit()).catch(() => {});
        stop();
      },
    };
  },
};

export const engines = { chromium, firefox, webkit };
