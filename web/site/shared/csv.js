// A table as CSV, as a spreadsheet in the page's language (texts.js's
// `csv`) reads it: a header row and a row a line, each line ended by CR LF,
// its fields between that language's separators ("," in English, ";" in
// Russian, whose spreadsheets take "," as the decimal mark), a number that
// is not whole written with that decimal mark, a field in double quotes
// where it holds the separator, a quote or a line end. The text starts with
// a byte-order mark, by which a spreadsheet knows it as UTF-8. No DOM here.
export function csv(lines, { separator, decimal }) {
  const field = (cell) => {
    const text = typeof cell === "number" ? String(cell).replace(".", decimal) : cell;
    return text.includes(separator) || /["\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
  };
  return "\uFEFF" + lines.map((cells) => cells.map(field).join(separator) + "\r\n").join("");
}
