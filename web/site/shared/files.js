// The files of the site, wherever the page finds them: inside the page where
// the page is one file (sorting-demos.html), else over the network or from
// the offline cache; and the files that the page makes for the user to keep.
import { pageTexts } from "./texts.js";

export async function fetchOk(url) {
  const inside = globalThis.sortdemoFiles?.[url];
  if (inside !== undefined) return new Response(Uint8Array.from(atob(inside), (c) => c.charCodeAt(0)));
  const response = await fetch(url);
  if (!response.ok) throw new Error(pageTexts().notLoaded(url, `${response.status} ${response.statusText}`));
  return response;
}

// A classic script of the site run in the page (a library that defines a
// global), once; resolves when it has run.
const loaded = new Map();
export function loadScript(url) {
  if (!loaded.has(url)) {
    loaded.set(
      url,
      fetchOk(url)
        .then((response) => response.blob())
        .then(
          (blob) =>
            new Promise((resolve, reject) => {
              const script = document.createElement("script");
              script.src = URL.createObjectURL(new Blob([blob], { type: "text/javascript" }));
              script.onload = resolve;
              script.onerror = () => reject(new Error(pageTexts().notLoaded(url, "not run")));
              document.head.append(script);
            }),
        ),
    );
  }
  return loaded.get(url);
}

// A file for the user to keep, made in the page.
export function download(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}
