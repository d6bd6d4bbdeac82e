// The comparison's plots, drawn by Chart.js (vendor/chart.umd.min.js, which
// defines the global Chart): one figure against the count, a line a
// program through each count's median with its lowest and highest as a
// whisker, and guide curves of a growth, each scaled by least squares to
// every median of one series and drawn behind the series. Each
// program has its colour (of the Okabe-Ito set, told apart by colour-blind
// eyes, the lighter ones darkened to 3:1 against white at least), its
// marker and its line style, so that a greyscale print tells
// them apart too: the palette's styles in the order the programs are
// declared, the list program's after the array programs'.
import { loadScript } from "../shared/files.js";

const colors = ["#0072B2", "#D55E00", "#009E73", "#B5468A", "#A86A00", "#2F7FB5", "#000000"];
const pointStyles = ["circle", "triangle", "rect", "rectRot", "star", "crossRot", "rectRounded"];
const dashes = [[], [10, 5], [2, 4], [6, 3, 2, 3], [14, 3, 3, 3, 3, 3], [4, 8], [10, 3, 2, 3, 2, 3]];

// The style of the program in place `index` of the palette's order; seven
// programs have seven colours, seven markers and seven line styles, so
// that a greyscale print tells each of them from every other by its
// marker and by its line alike.
export function styleOf(index) {
  return {
    color: colors[index % colors.length],
    pointStyle: pointStyles[index % pointStyles.length],
    borderDash: dashes[index % dashes.length],
  };
}
// The growths that the guides follow, by name as the legend shows it, each
// with a dash of its own.
export const growths = {
  "n²": (n) => n * n,
  "n log₂ n": (n) => n * Math.log2(n),
  "log₂ n": (n) => Math.log2(n),
};
const guideColor = "#555555";
const guideDashes = { "n²": [14, 4, 3, 4], "n log₂ n": [3, 3], "log₂ n": [8, 3] };

// The factor that fits `scale × growth(n)` to the points by least squares
// (the sum of the squared differences at every point is least), over every
// point where the growth is above 0; 0 where there is none.
export function fittedScale(growth, points) {
  let across = 0;
  let square = 0;
  for (const { x, y } of points) {
    const g = growth(x);
    if (!(g > 0)) continue;
    across += y * g;
    square += g * g;
  }
  return square > 0 ? across / square : 0;
}

// The series that a guide is fitted to: n², the one with the highest
// median at the largest count; any other, the one with the lowest
// positive one there. Null where none has a figure above 0 there.
export function seriesOfGuide(name, series) {
  const highest = Math.max(...series.flatMap((one) => one.points.map((point) => point.x)));
  const at = (one) => one.points.find((point) => point.x === highest)?.y;
  const candidates = series.filter((one) => at(one) > 0);
  if (candidates.length === 0) return null;
  const pick = name === "n²" ? (a, b) => (at(b) > at(a) ? b : a) : (a, b) => (at(b) < at(a) ? b : a);
  return candidates.reduce(pick);
}

export const loadPlotting = () => loadScript("vendor/chart.umd.min.js");

// Each point's lowest-to-highest range as a line with caps, in its
// program's colour.
const whiskers = {
  id: "whiskers",
  afterDatasetsDraw(chart) {
    const { ctx } = chart;
    const y = chart.scales.y;
    chart.data.datasets.forEach((dataset, index) => {
      if (!dataset.whiskers || !chart.isDatasetVisible(index)) return;
      const meta = chart.getDatasetMeta(index);
      ctx.save();
      ctx.strokeStyle = dataset.borderColor;
      ctx.lineWidth = 1.5;
      dataset.data.forEach((point, i) => {
        const element = meta.data[i];
        if (!element || element.skip || point.lowest === point.highest) return;
        const top = y.getPixelForValue(point.highest);
        const bottom = y.getPixelForValue(point.lowest);
        if (!Number.isFinite(top) || !Number.isFinite(bottom)) return;
        ctx.beginPath();
        ctx.moveTo(element.x, top);
        ctx.lineTo(element.x, bottom);
        ctx.moveTo(element.x - 5, top);
        ctx.lineTo(element.x + 5, top);
        ctx.moveTo(element.x - 5, bottom);
        ctx.lineTo(element.x + 5, bottom);
        ctx.stroke();
      });
      ctx.restore();
    });
  },
};

// Each guide's name at the end of its curve, in its colour.
const guideLabels = {
  id: "guideLabels",
  afterDatasetsDraw(chart) {
    const { ctx, chartArea } = chart;
    chart.data.datasets.forEach((dataset, index) => {
      if (!dataset.guide || !chart.isDatasetVisible(index)) return;
      const points = chart.getDatasetMeta(index).data.filter((point) => point.y >= chartArea.top && point.y <= chartArea.bottom);
      const end = points[points.length - 1];
      if (!end) return;
      ctx.save();
      ctx.fillStyle = guideColor;
      ctx.font = `${chart.options.font.size}px system-ui, sans-serif`;
      ctx.textAlign = "right";
      ctx.textBaseline = "bottom";
      ctx.fillText(dataset.guideName, Math.min(end.x, chartArea.right) - 4, end.y - 4);
      ctx.restore();
    });
  },
};

// A white ground, so that the downloaded image prints as it is shown.
const whiteGround = {
  id: "whiteGround",
  beforeDraw(chart) {
    const { ctx } = chart;
    ctx.save();
    ctx.fillStyle = "#ffffff";
    ctx.fillRect(0, 0, chart.width, chart.height);
    ctx.restore();
  },
};

// Points of a guide from the smallest count to the largest: evenly spread
// on log axes, and as many again evenly spread on linear ones, so that the
// curve is smooth at both ends on either.
function guidePoints(growth, scale, lowest, highest, log) {
  const points = [];
  const steps = 64;
  const at = [];
  for (let i = 0; i <= steps; ++i) at.push(lowest * (highest / lowest) ** (i / steps));
  if (!log) for (let i = 1; i < steps; ++i) at.push(lowest + ((highest - lowest) * i) / steps);
  at.sort((a, b) => a - b);
  for (const n of at) {
    const y = scale * growth(n);
    if (!log || y > 0) points.push({ x: n, y });
  }
  return points;
}

// On log axes only the ticks at 1, 2 and 5 times a power of ten are named,
// so that their names do not run into each other.
function logTick(value) {
  const lead = value / 10 ** Math.floor(Math.log10(value) + 1e-9);
  return [1, 2, 5].some((digit) => Math.abs(lead - digit) < 1e-6) ? value.toLocaleString() : "";
}

// One plot in `canvas`: `title`, the axes' titles `xTitle` and `yTitle`.
export class Plot {
  constructor(canvas, { title, xTitle, yTitle, fontSize }) {
    this.chart = new globalThis.Chart(canvas, {
      type: "line",
      data: { datasets: [] },
      options: {
        animation: false,
        responsive: true,
        maintainAspectRatio: false,
        font: { size: fontSize },
        scales: {
          x: { type: "linear", title: { display: true, text: xTitle, font: { size: fontSize } }, ticks: { font: { size: fontSize } } },
          y: { type: "linear", title: { display: true, text: yTitle, font: { size: fontSize } }, ticks: { font: { size: fontSize } } },
        },
        plugins: {
          title: { display: true, text: title, font: { size: fontSize * 1.15, weight: "bold" } },
          legend: { labels: { usePointStyle: true, font: { size: fontSize } } },
          tooltip: { titleFont: { size: fontSize }, bodyFont: { size: fontSize } },
        },
      },
      plugins: [whiskers, guideLabels, whiteGround],
    });
  }

  // The plot gone, its chart's resources with it.
  destroy() {
    this.chart.destroy();
  }

  // The lines: `series` is [{ name, style, points: [{ x, y, lowest, highest }] }]
  // (`style` from styleOf);
  // `guides` the names of growths in `growths`, each scaled by least squares
  // to every median of one series (seriesOfGuide), the same on either
  // axes, or `exact` to draw it unscaled. A figure of 0 or less has no
  // place on log axes and is left out there. The guides are drawn behind
  // the series, thinner, each labelled at its end.
  // `line`: whether a program's points are joined.
  show(series, guides, { log, exact = false, line = true }) {
    const usable = (point) => !log || point.y > 0;
    const datasets = series.map(({ name, style, points }) => {
      return {
        label: name,
        data: points.filter(usable),
        whiskers: true,
        borderColor: style.color,
        backgroundColor: style.color,
        pointStyle: style.pointStyle,
        borderDash: style.borderDash,
        borderWidth: 2.5,
        pointRadius: 6,
        pointHoverRadius: 8,
        tension: 0,
        showLine: line,
        order: 0,
      };
    });
    const xs = series.flatMap((one) => one.points.map((point) => point.x));
    const lowest = Math.min(...xs);
    const highest = Math.max(...xs);
    for (const name of xs.length > 1 && lowest < highest ? guides : []) {
      const growth = growths[name];
      const fitted = exact ? null : seriesOfGuide(name, series);
      const scale = exact ? 1 : fitted ? fittedScale(growth, fitted.points) : 0;
      if (!(scale > 0)) continue;
      const factor = exact ? "" : ` × ${scale < 1 ? scale.toPrecision(2) : Math.round(scale * 100) / 100} (${fitted.name})`;
      datasets.push({
        label: `${name}${factor}`,
        guideName: name,
        data: guidePoints(growth, scale, lowest, highest, log),
        guide: true,
        borderColor: guideColor,
        backgroundColor: guideColor,
        borderDash: guideDashes[name],
        borderWidth: 1.25,
        pointRadius: 0,
        pointHitRadius: 0,
        pointStyle: "line",
        order: 1,
      });
    }
    const options = this.chart.options;
    for (const axis of ["x", "y"]) {
      options.scales[axis].type = log ? "logarithmic" : "linear";
      options.scales[axis].ticks.callback = log ? logTick : undefined;
    }
    this.chart.data.datasets = datasets;
    this.chart.update("none");
  }

  // The plot as a PNG file for a slide: drawn again at least 1600 pixels
  // wide (its lettering with it), on its white ground.
  async image() {
    const chart = this.chart;
    const ratio = chart.options.devicePixelRatio;
    chart.options.devicePixelRatio = Math.max(window.devicePixelRatio || 1, 1600 / chart.width);
    chart.resize();
    try {
      return await new Promise((resolve) => chart.canvas.toBlob(resolve, "image/png"));
    } finally {
      chart.options.devicePixelRatio = ratio;
      chart.resize();
    }
  }

  resize() {
    this.chart.resize();
  }

  setFontSize(size) {
    const options = this.chart.options;
    for (const axis of ["x", "y"]) {
      options.scales[axis].title.font.size = size;
      options.scales[axis].ticks.font.size = size;
    }
    options.plugins.title.font.size = size * 1.15;
    options.plugins.legend.labels.font.size = size;
    this.chart.update("none");
  }
}
