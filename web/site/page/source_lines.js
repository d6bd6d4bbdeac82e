// The source beside the terminal, a line at a time, as functions of data:
// the highlighter's markup split into lines that can be lit, and how far a
// box scrolls to show the line lit.

// The highlighter's markup of a source, a line at a time: each line its own
// element (numbered from 1, as the compiler numbers them) ending with its
// line end, with the spans open at its end closed there and opened again on
// the next.
export function markupByLine(markup) {
  const lines = [];
  const open = [];
  let line = "";
  for (const part of markup.split(/(<span[^>]*>|<\/span>|\n)/)) {
    if (part === "\n") {
      lines.push(line + "</span>".repeat(open.length));
      line = open.join("");
    } else {
      if (part.startsWith("<span")) open.push(part);
      else if (part === "</span>") open.pop();
      line += part;
    }
  }
  lines.push(line);
  return lines.map((html, i) => `<span class="line" data-line="${i + 1}">${html}${i + 1 < lines.length ? "\n" : ""}</span>`).join("");
}

// How far a box whose view is `frame` (its top and bottom on the page, and
// `height` of it shown) scrolls to show `line` (its top and bottom): none
// while the line is in view, else so that the line stands a third of the
// way down, or higher where a box too low for that would cut it.
export function scrollToShow(line, frame, height) {
  if (line.top >= frame.top && line.bottom <= frame.bottom) return 0;
  return line.top - frame.top - Math.max(0, Math.min(height / 3, height - (line.bottom - line.top)));
}
