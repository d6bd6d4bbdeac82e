// The page's own texts in English and in Russian. The programs' dialogue is
// theirs and stays Russian; only what the page says around it is here. The
// language is the reader's choice (the switch, remembered), else the
// browser's first language that the page has, else English.

const texts = {
  en: {
    title: (name) => (name ? `${name}: sorting demonstrations` : "Sorting demonstrations"),
    heading: "Sorting demonstrations",
    programs: "Programs",
    source: "The source of the sort that runs",
    switchTo: "Русский",
    switchLabel: "Показать страницу по-русски",
    summaries: {},
    loading: "Loading…",
    reader: "Screen reader mode",
    again: "Run again",
    larger: "Larger text",
    smaller: "Smaller text",
    keys: "Keys for the program",
    help:
      "Click the terminal and type. Backspace corrects, Enter ends a line, Ctrl-C stops the program. " +
      "To leave the terminal with the keyboard, press Esc, then Tab.",
    waitsForNumber: (name) => `${name} waits for a count: type a number and press Enter.`,
    waitsForEnter: (name) => `${name} waits for Enter.`,
    ended: (name, status) => {
      if (status === 0) return `${name} ended normally (status 0).`;
      if (status === 255) return `${name} was stopped by Ctrl-C (status 255).`;
      // Run-time errors are numbered from 100 up, as their messages say.
      if (status >= 100 && status < 255) return `${name} stopped with run-time error ${status} (status ${status}).`;
      return `${name} ended with status ${status}.`;
    },
    trapped: (name, why) => `${name} stopped unexpectedly in the browser (${why}). Run it again to start afresh.`,
    noWebAssembly:
      "This browser cannot run WebAssembly, which the programs are built as. A recent Chrome, Edge, Firefox or Safari can.",
    noSuchProgram: (asked, names) => `There is no program called "${asked}" here: choose one of ${names}.`,
    notLoaded: (url, why) => `The page could not load ${url} (${why}).`,
  },
  ru: {
    title: (name) => (name ? `${name}: демонстрация сортировок` : "Демонстрация сортировок"),
    heading: "Демонстрация сортировок",
    programs: "Программы",
    source: "Исходный текст работающей сортировки",
    switchTo: "English",
    switchLabel: "Show the page in English",
    summaries: {
      shellsort: "сортировка Шелла случайных чисел, шаг за шагом",
      quicksort: "быстрая сортировка случайных чисел",
      heapsort: "пирамидальная сортировка случайных чисел, от наибольшего",
      listsort: "сортировка слиянием связного списка, проход за проходом",
    },
    loading: "Загрузка…",
    reader: "Режим экранного диктора",
    again: "Запустить снова",
    larger: "Крупнее",
    smaller: "Мельче",
    keys: "Клавиши для программы",
    help:
      "Щёлкните по терминалу и печатайте. Backspace исправляет, Enter заканчивает строку, Ctrl-C останавливает программу. " +
      "Чтобы уйти из терминала с клавиатуры, нажмите Esc, затем Tab.",
    waitsForNumber: (name) => `${name} ждёт количество: введите число и нажмите Enter.`,
    waitsForEnter: (name) => `${name} ждёт нажатия Enter.`,
    ended: (name, status) => {
      if (status === 0) return `${name} завершилась нормально (код 0).`;
      if (status === 255) return `${name} остановлена нажатием Ctrl-C (код 255).`;
      if (status >= 100 && status < 255) return `${name} остановлена ошибкой выполнения ${status} (код ${status}).`;
      return `${name} завершилась с кодом ${status}.`;
    },
    trapped: (name, why) => `${name} неожиданно остановилась в браузере (${why}). Запустите её снова.`,
    noWebAssembly:
      "Этот браузер не выполняет WebAssembly, в котором собраны программы. Подойдёт свежий Chrome, Edge, Firefox или Safari.",
    noSuchProgram: (asked, names) => `Программы «${asked}» здесь нет: выберите одну из: ${names}.`,
    notLoaded: (url, why) => `Страница не смогла загрузить ${url} (${why}).`,
  },
};

const remembered = "sortdemo-language";

function stored() {
  try {
    return localStorage.getItem(remembered);
  } catch {
    return null;  // storage refused (a file:// page, a private window)
  }
}

// The language of the page: "en" or "ru".
export function language() {
  const chosen = stored();
  if (chosen in texts) return chosen;
  for (const wanted of navigator.languages ?? [navigator.language]) {
    const code = String(wanted).slice(0, 2).toLowerCase();
    if (code in texts) return code;
  }
  return "en";
}

export function chooseLanguage(code) {
  try {
    localStorage.setItem(remembered, code);
  } catch {
    // not remembered, but still switched for this page
  }
}

// The texts of the page's language.
export function pageTexts() {
  return texts[language()];
}
