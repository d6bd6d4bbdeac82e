// What a screen reader is told of a long stretch of the program's output,
// the rows written between two of its waits for keys: the terminal widget
// reads at most `limit` rows of one stretch, so beyond them the page says
// how many numbers the rows show and gives the rows with the counters
// (those with "="), or else the last three rows written. Gives null for a
// stretch the widget reads whole.
export function longOutputSaid(rows, limit = 20) {
  const written = rows.map((row) => row.trim()).filter((row) => row !== "");
  if (written.length <= limit) return null;
  const numbers = written.filter((row) => /^-?\d+(\s+-?\d+)*$/.test(row)).reduce((sum, row) => sum + row.split(/\s+/).length, 0);
  const counters = written.filter((row) => row.includes("="));
  const last = (counters.length > 0 ? counters : written.slice(-3)).map((row) => row.replace(/\s+/g, " "));
  return { numbers, rows: last };
}
