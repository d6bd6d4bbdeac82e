// The tables of the methods compared as the page shows them: a row a
// program and count (or a count), kept up to date as the runs end, with a
// button a run that opens its transcript.
import { pageTexts } from "../shared/texts.js";
import { inputOf } from "./figures.js";

const text = pageTexts();

// A run's time of day as the reader's clock shows it, to the millisecond
// that its values depend on.
export const timeText = (ms) =>
  new Date(ms).toLocaleString(document.documentElement.lang, {
    year: "numeric", month: "short", day: "numeric", hour: "2-digit", minute: "2-digit", second: "2-digit",
    fractionalSecondDigits: 3,
  });


// One of the tables: its rows in their order, each made once and then
// kept up to date, so that the focus on a row's buttons survives the runs.
//
// Its transcript buttons are one stop of Tab, the one last used (the first
// at first); the arrow keys move among them, Home and End to the first and
// the last.
export class FigureTable {
  constructor(table, columns, order) {
    this.body = table.tBodies[0];
    this.columns = columns;
    this.order = order;
    this.rows = new Map();
    this.body.addEventListener("focusin", (event) => {
      if (event.target.matches("button.run")) this.tabStop(event.target);
    });
    this.body.addEventListener("keydown", (event) => {
      if (!event.target.matches("button.run")) return;
      const buttons = [...this.body.querySelectorAll("button.run")];
      const here = buttons.indexOf(event.target);
      const to = {
        ArrowRight: here + 1, ArrowDown: here + 1, ArrowLeft: here - 1, ArrowUp: here - 1, Home: 0, End: buttons.length - 1,
      }[event.key];
      if (to === undefined) return;
      event.preventDefault();
      buttons[Math.max(0, Math.min(buttons.length - 1, to))].focus();
    });
  }

  // Makes `button` the table's one stop of Tab.
  tabStop(button) {
    for (const other of this.body.querySelectorAll("button.run")) other.tabIndex = other === button ? 0 : -1;
  }

  // After new buttons: still one stop, the first if there was none.
  keepOneTabStop() {
    const buttons = [...this.body.querySelectorAll("button.run")];
    this.tabStop(buttons.find((button) => button.tabIndex === 0) ?? buttons[0]);
  }

  // The row of `key`, made where its order puts it: `headers` the texts of
  // its header cells.
  row(key, headers) {
    let row = this.rows.get(key);
    if (row) return row;
    row = document.createElement("tr");
    row.dataset.key = key;
    for (const header of headers) {
      const cell = document.createElement("th");
      cell.scope = "row";
      cell.textContent = header;
      row.append(cell);
    }
    for (let i = 0; i < this.columns; ++i) row.append(document.createElement("td"));
    // Before the row that comes next in the order, whenever it was made.
    let later = null;
    for (const entry of this.rows) {
      const order = this.order(entry[0]);
      if (order > this.order(key) && (later === null || order < this.order(later[0]))) later = entry;
    }
    this.body.insertBefore(row, later ? later[1] : null);
    this.rows.set(key, row);
    return row;
  }

  clear() {
    this.rows.clear();
    this.body.replaceChildren();
  }
}

// Buttons for the transcripts of a row's runs, kept up to date.
export function runButtons(cell, runs, open) {
  for (const result of runs) {
    if (cell.querySelector(`button[data-run="${result.run}"]`)) continue;
    const button = document.createElement("button");
    button.type = "button";
    button.className = "run";
    button.dataset.run = String(result.run);
    button.textContent = String(result.run);
    const kind = inputOf(result) === "random" ? "" : ` (${text.valuesKinds[inputOf(result)]})`;
    button.setAttribute("aria-label", text.transcriptButton(result.run, result.program, result.count) + kind);
    button.dataset.time = String(result.time);
    button.title = text.transcriptNote(timeText(result.time));
    button.tabIndex = -1;
    button.addEventListener("click", () => open(result));
    cell.append(button);
  }
}
