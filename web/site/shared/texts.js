// The page's own texts in English and in Russian. The programs' dialogue is
// theirs and stays Russian; only what the page says around it is here. The
// language is the address's (lang=en or lang=ru), else the reader's choice
// (the switch, remembered), else the browser's first language that the
// page has, else English.

// Names in a sentence: "a, b and c" (`and` the language's word).
const listed = (names, and) =>
  names.length < 2 ? names.join("") : `${names.slice(0, -1).join(", ")} ${and} ${names[names.length - 1]}`;

// A text that names programs is a function of the programs' kinds
// (programKinds in compare/state.js); the view that shows it fills it in.
const texts = {
  en: {
    title: (name) => (name ? `${name}: sorting demonstrations` : "Sorting demonstrations"),
    heading: "Sorting demonstrations",
    programs: "Programs",
    source: "The source of the sort that runs",
    switchTo: "Русский",
    switchLabel: "Русский: показать страницу по-русски",
    summaryOf: (program) => program.summary,
    loading: "Loading…",
    reader: "Screen reader mode",
    updateReady: "A new version of this page is ready.",
    updateReload: "Reload the page",
    again: "Run again",
    larger: "A+: larger text",
    sourceBelow: "Source below",
    smaller: "A−: smaller text",
    keys: "Keys for the program",
    help:
      "Click the terminal and type. Backspace corrects, Enter ends a line, Ctrl-C stops the program. " +
      "To leave the terminal with the keyboard, press Esc, then Tab. " +
      "Screen reader mode, the check box above the terminal, puts the program's rows where a screen reader reads them: it is on unless you turn it off (Esc, then Shift+Tab, and Space).",
    terminalInput: "The program's terminal: type here",
    tooMuchOutput: "More written than is read at once: its last rows are said next.",
    longOutput: (numbers, rows) => `${numbers} numbers shown; the last rows: ${rows}.`,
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
    seeded: (name, seed) => `Values: those of seed ${seed}, the same on every run and in a terminal (${name} --seed ${seed}).`,
    badSeed: (seed) => `"${seed}" in the address is no seed (a whole number from 0 to 18446744073709551615): the values are drawn from the time of day.`,
    countInAddress: (count) => `The count in the address is not typed: ${JSON.stringify(count)} is empty, longer than 40 characters or holds a control character.`,
    valuesLabel: "Values",
    valuesKinds: {
      random: "random",
      sorted: "already sorted",
      reversed: "reversed",
      few: "few distinct (at most five)",
      almost: "almost sorted (a few out of place)",
      typed: "typed by you",
    },
    valuesTyped: "Your values (whole numbers, between commas)",
    valuesUse: "Use these values",
    valuesNote: (kind, seed) => `Values: ${kind}${seed === null ? "" : `, from seed ${seed}, the same on every run`}.`,
    valuesNext: "They are drawn when the program next asks for its count.",
    typedNote: (values) => `Values: ${values.join(", ")}, as typed; their count, ${values.length}, is typed for you.`,
    badInput: (kind) => `"${kind}" in the address is no kind of values (random, sorted, reversed, few, almost): the values are random.`,
    badValues: ({ bad, word }, program) =>
      bad === "many"
        ? `More values than ${program.name} takes (at most ${program.most}): the values are random.`
        : bad === "none"
          ? "No values are given: the values are random."
          : `"${word}" is not a whole number from ${program.values[0]} to ${program.values[1]}, the values ${program.name} draws: the values are random.`,
    countNotValues: (count, length) => `The count in the address (${count}) is not the number of values given: ${length} is typed.`,
    badStep: (step) => `"${step}" in the address is no step (a whole number from 1): the view begins at the first step.`,
    stepBeyond: (step, made) => `The sort has ${made} steps: step ${step} of the address is beyond it, so its last step is shown.`,
    badLang: (lang) => `"${lang}" in the address is no language of the page (en or ru).`,
    copyLink: "Copy the link to this run",
    linkCopied: "The link to this run is copied.",
    linkToCopy: "The browser did not let the page copy. The link to this run:",
    notLoaded: (url, why) => `The page could not load ${url} (${why}).`,
    watch: "Watch the sort step by step",
    watchHeading: "The sort, step by step",
    watchWaits: "The sort is watched from its first step: type a count and press Enter (or Run again).",
    watchNotKept: (made) => `The view was closed during the sort, which went on without it: the steps after step ${made} were not kept. Run again to watch the whole sort.`,
    watchBack: "Step back",
    watchPlay: "Play",
    watchPause: "Pause",
    watchForward: "Step forward",
    watchStart: "To the first step",
    watchPassBefore: (kind) => (kind === "lists" ? "To the pass before" : "To the sort before"),
    watchPassAfter: (kind) => (kind === "lists" ? "To the next pass" : "To the next sort"),
    watchStepLabel: "Step",
    watchGo: "Go",
    watchSlider: "The steps made",
    watchToEnd: (kind) => (kind === "lists" ? "To the end of the pass" : "To the end of the sort"),
    watchSpeed: "Speed",
    watchSpeedValue: (speed) => `${speed} ${speed === 1 ? "step" : "steps"} a second`,
    watchSound: "Sound",
    watchVolume: "Volume",
    watchCsv: "Download the steps (CSV)",
    watchMore: "Sound, the keys, and the steps as CSV",
    watchCsvColumns: (kind) =>
      (kind === "array"
        ? "step: its number; sort: 1, of the values drawn, or 2, of the values the first sorted; file and line: where in the source; " +
          "access: read, write or check; index and value: the element and its value; c and m: the counters as they stand; "
        : "step: its number; pass: 1, the list taken split in two, then each merge pass; file and line: where in the source; " +
          "access: copy, compare or check; list, position and value: the list a value is copied onto, or the head taken, its place and value; " +
          "other_list and other_position: the list and place it is copied from, or the other head compared; ") +
      "invariant and state: at a check, the check and each variable it names. The fields are between commas, for a spreadsheet in English.",
    watchKeys:
      "Keys here (on the bars, or on a button but for Space, which presses it): Space plays or pauses, → steps forward, " +
      "← steps back, End goes to the end of the pass or the sort, Home to the first step, Page Up and Page Down to the pass or sort " +
      "before and after, + and − change the speed. Ctrl-C in the terminal stops the program.",
    watchBars: (kind) => (kind === "lists" ? "The working lists" : "The elements as bars, their heights the values"),
    watchPosition: (shown, made, ended) => `Step ${shown} of ${made}${ended ? "" : " made so far"}`,
    watchCounters: (c, m) => `C = ${c}, M = ${m}`,
    watchRead: "read",
    watchWrite: "written",
    listName: (list) => (list === 0 ? "the list taken" : `list ${list}`),
    // What the last check of the invariant says, in a sentence.
    methodWords(state) {
      const v = state.variables;
      switch (state.invariant) {
        case "chains_in_order":
          return `pass h = ${v.h}: inserting elements[${v.i}] = ${v.x} into its chain`;
        case "partitioned":
          return `call ${v.depth} deep on elements[${v.left}..${v.right}], pivot ${v.pivot}: elements[${v.left}..${v.i - 1}] ≤ ${v.pivot} ≤ elements[${v.j + 1}..${v.right}]`;
        case "heap_order_on_path":
          return `heap elements[1..${v.last}]: ${v.x} sifted down from elements[${v.s}] to elements[${v.i}], in heap order along its path`;
        case "min_heap":
          return `the heap elements[1..${v.last}] built anew: its smallest value at the root, elements[1]`;
        case "sorted_tail":
          return `pass done: elements[${v.k + 1}..${v.n}] hold the smallest values, in place; the heap is elements[1..${v.k}]`;
        case "runs_in_order":
          if (v.k === undefined) return `the result: all ${v.n} values in order`;
          return `pass ${Math.log2(v.k) + 1}, k = ${v.k}: each working list is runs of ${v.k} ${v.k === 1 ? "value" : "values"} in order`;
        default:
          return state.holds;
      }
    },
    watchLegend: {
      range: "the part being sorted",
      low: "no greater than the pivot",
      high: "no less than the pivot",
      heap: "the heap",
      done: "in their final places",
      chain: "the chain of step h",
      path: "the path of x down the heap",
      pivot: "the pivot",
      held: "x, the value held",
    },
    watchSort: (sort) => (sort === 1 ? "sort 1 of 2, of the values drawn" : "sort 2 of 2, of the values the first sort left in order"),
    watchSecondSort: "The second sort begins, on the values that the first left in order.",
    watchLineReads: (line) => `; the line: ${line}`,
    watchCountersNote: (name) =>
      name === "quicksort"
        ? "C and M stay 0 while a call works: each call sets them to 0 as it begins and adds its own figures (i + j, left + right) as it returns."
        : "",
    stepWords(step) {
      if (step.access === "check") return `line ${step.line}: the invariant holds`;
      if (step.access === "read" || step.access === "write") {
        return `line ${step.line}: elements[${step.index}] = ${step.value} ${step.access === "read" ? "read" : "written"}`;
      }
      const place = (list, position) => `${this.listName(list)}, position ${position}`;
      if (step.access === "copy") {
        return `line ${step.line}: ${step.value} copied from ${place(step.otherList, step.otherPosition)} onto the end of ${place(step.list, step.position)}`;
      }
      return `line ${step.line}: heads compared, ${step.value} (${place(step.list, step.position)}) goes first`;
    },
    compareLink: "Compare the methods",
    raceLink: "Race the methods",
    raceHeading: "Methods raced on the same values",
    raceIntro:
      "Each lane is an array program of its own page, given the count and the same values (the same seed and kind), its sort watched " +
      "step by step. Play them together, a step at a time for all, or each at its own pace; each one's figures stand at its end.",
    racePrograms: "Programs",
    raceCountLabel: "Count",
    raceSeedLabel: "Seed (empty: a new one)",
    raceGo: "Start the race",
    raceFirst: "All to the first step",
    raceBack: "All one step back",
    raceForward: "All one step forward",
    raceEnd: "All to the end",
    racePlayAll: "Play all",
    racePauseAll: "Pause all",
    raceKeys:
      "Keys here (but for Space on a button, which presses it): Space plays or pauses all, → and ← step all, Home and End take all to the first step and the end, " +
      "+ and − change the speed.",
    raceBars: (name) => `${name}: the elements as bars, their heights the values`,
    raceFigures: (steps, figures) =>
      `${steps} steps. The values drawn: C = ${figures.random.c}, M = ${figures.random.m}; the values sorted: C = ${figures.sorted.c}, M = ${figures.sorted.m}.`,
    raceSummary: (lanes) => {
      const fewest = Math.min(...lanes.map((lane) => lane.steps));
      const first = lanes.filter((lane) => lane.steps === fewest).map((lane) => lane.name);
      return `All done. Fewest steps: ${listed(first, "and")} (${fewest}).`;
    },
    badRace: (names) => `${listed(names.map((name) => `"${name}"`), "and")} in the address: no array program of that name.`,
    badRaceCount: (count, most) => `"${count}" is not a count from 1 to ${most}, which every program raced takes.`,
    raceTooFew: "Choose two programs at least.",
    compareHeading: "The methods compared",
    compareIntro:
      "Each run below is the program of its page, given a count and then Enter as you would type them; its C and M figures " +
      "are read from what it wrote. For each count the table and the plots show the median of the runs, with the lowest " +
      "and the highest.",
    countersHeading: "What C and M count",
    countsLabel: (kinds) => `Counts for ${listed(kinds.array, "and")} (1 to ${kinds.most.array})`,
    runsLabel: "Runs a count",
    listCountsLabel: (kinds) =>
      `Counts for ${kinds.list} (1 to ${kinds.most.list}): its passes depend on the count alone, so one run each`,
    start: "Compare",
    stop: "Stop",
    clear: "Clear the figures",
    axes: "Axes",
    linearAxes: "linear",
    logAxes: "log-log",
    logNote: "On log-log axes a figure of 0 (shellsort's M for sorted values) has no place and is left out.",
    figuresCaption: "C and M of each program: the median of the runs of each count (lowest–highest)",
    figuresCsv: "Download the table (CSV)",
    // A CSV as a spreadsheet in this language reads it: its field separator
    // and its decimal mark.
    csv: { separator: ",", decimal: "." },
    listHeading: (kinds) => `${kinds.list}: the merge passes`,
    listIntro: (kinds) => `The number of passes that ${kinds.list}'s trace shows, against the count.`,
    passesCaption: (kinds) => `${kinds.list}'s merge passes by count`,
    passesCsv: "Download the passes (CSV)",
    transcriptsHeader: "Transcripts",
    program: "Program",
    count: "Count",
    runs: "Runs",
    passes: "Merge passes",
    passesTitle: (kinds) => `${kinds.list}: merge passes`,
    figure: (counter, sort) => `${counter}, ${sort === "random" ? "values drawn" : "values sorted"}`,
    plotsOf: (kind) => `Values: ${kind}`,
    compareInputsLabel: "Values of the array programs",
    noInputs: "Choose one kind of values at least.",
    medianOf: (figure) => `${figure}: median`,
    lowestOf: (figure) => `${figure}: lowest`,
    highestOf: (figure) => `${figure}: highest`,
    plotLabel: (title) => `Plot of ${title} against the count; the table gives the same figures.`,
    guidesNote:
      "The grey curves, behind the programs' lines, are n² and n log₂ n, each scaled by least squares to every median of one program (n² to the one highest at the largest count, n log₂ n to the lowest there); the legend gives the factor and the program.",
    passesNote: "The grey curve is log₂ n itself, unscaled.",
    downloadImage: "Download the image",
    downloadImageOf: (title) => `Download the plot of ${title} as an image`,
    noCounts: (most) => `Give at least one count from 1 to ${most}.`,
    badCount: (word, most) => `"${word}" is not a count from 1 to ${most}: give whole numbers, between blanks or commas.`,
    tooManyCounts: (most) => `At most ${most} counts at a time.`,
    badRuns: (word, most) => `"${word}" is not a number of runs: give a whole number from 1 to ${most}.`,
    runsDone: (done, all) => `${done} of ${all} runs done`,
    comparing: "Comparing…",
    compared: "The comparison is done.",
    comparisonStopped: "Stopped: the figures of the runs done so far are kept. Compare goes on from there.",
    runFailed: (name, count, status) => `${name} with the count ${count} did not give its figures (status ${status}).`,
    transcriptButton: (run, name, count) => `Transcript of run ${run} of ${name} with the count ${count}`,
    transcriptOf: (name, count, run) => `${name}, count ${count}, run ${run}`,
    transcriptNote: (time) => `The program's time of day, which seeded its values: ${time}.`,
    close: "Close",
  },
  ru: {
    title: (name) => (name ? `${name}: демонстрация сортировок` : "Демонстрация сортировок"),
    heading: "Демонстрация сортировок",
    programs: "Программы",
    source: "Исходный текст работающей сортировки",
    switchTo: "English",
    switchLabel: "English: show the page in English",
    summaryOf: (program) => program.summary_ru,
    loading: "Загрузка…",
    reader: "Режим экранного диктора",
    updateReady: "Готова новая версия этой страницы.",
    updateReload: "Перезагрузить страницу",
    again: "Запустить снова",
    larger: "A+: крупнее",
    sourceBelow: "Код снизу",
    smaller: "A−: мельче",
    keys: "Клавиши для программы",
    help:
      "Щёлкните по терминалу и печатайте. Backspace исправляет, Enter заканчивает строку, Ctrl-C останавливает программу. " +
      "Чтобы уйти из терминала с клавиатуры, нажмите Esc, затем Tab. " +
      "Режим экранного диктора, флажок над терминалом, даёт диктору строки программы: он включён, пока вы его не выключите (Esc, затем Shift+Tab и пробел).",
    terminalInput: "Терминал программы: вводите здесь",
    tooMuchOutput: "Выведено больше, чем читается за раз: последние строки прозвучат следом.",
    longOutput: (numbers, rows) => `Показано чисел: ${numbers}; последние строки: ${rows}.`,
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
    seeded: (name, seed) => `Значения: зерно ${seed}, одни и те же в каждом запуске и в терминале (${name} --seed ${seed}).`,
    badSeed: (seed) => `«${seed}» в адресе — не зерно (целое число от 0 до 18446744073709551615): значения берутся от времени суток.`,
    countInAddress: (count) => `Количество из адреса не введено: ${JSON.stringify(count)} пусто, длиннее 40 знаков или содержит управляющий символ.`,
    valuesLabel: "Значения",
    valuesKinds: {
      random: "случайные",
      sorted: "уже упорядоченные",
      reversed: "в обратном порядке",
      few: "немного разных (не больше пяти)",
      almost: "почти упорядоченные (несколько не на месте)",
      typed: "введённые вами",
    },
    valuesTyped: "Ваши значения (целые числа через запятую)",
    valuesUse: "Взять эти значения",
    valuesNote: (kind, seed) => `Значения: ${kind}${seed === null ? "" : `, от зерна ${seed}, одни и те же в каждом запуске`}.`,
    valuesNext: "Они будут взяты, когда программа снова спросит количество.",
    typedNote: (values) => `Значения: ${values.join(", ")}, как введены; их количество, ${values.length}, вводится за вас.`,
    badInput: (kind) => `«${kind}» в адресе — не вид значений (random, sorted, reversed, few, almost): значения случайные.`,
    badValues: ({ bad, word }, program) =>
      bad === "many"
        ? `Значений больше, чем берёт ${program.name} (не больше ${program.most}): значения случайные.`
        : bad === "none"
          ? "Значения не даны: значения случайные."
          : `«${word}» — не целое число от ${program.values[0]} до ${program.values[1]}, какие берёт ${program.name}: значения случайные.`,
    countNotValues: (count, length) => `Количество в адресе (${count}) не равно числу данных значений: вводится ${length}.`,
    badStep: (step) => `«${step}» в адресе — не шаг (целое число от 1): показ начинается с первого шага.`,
    stepBeyond: (step, made) => `В сортировке ${made} шагов: шаг ${step} из адреса за её концом, показан её последний шаг.`,
    badLang: (lang) => `«${lang}» в адресе — не язык страницы (en или ru).`,
    copyLink: "Скопировать ссылку на этот запуск",
    linkCopied: "Ссылка на этот запуск скопирована.",
    linkToCopy: "Браузер не дал странице скопировать. Ссылка на этот запуск:",
    notLoaded: (url, why) => `Страница не смогла загрузить ${url} (${why}).`,
    watch: "Смотреть сортировку по шагам",
    watchHeading: "Сортировка по шагам",
    watchWaits: "Сортировка показывается с первого шага: введите количество и нажмите Enter (или «Запустить снова»).",
    watchNotKept: (made) => `Показ был закрыт во время сортировки, и она шла дальше без него: шаги после шага ${made} не сохранены. Запустите снова, чтобы посмотреть всю сортировку.`,
    watchBack: "Шаг назад",
    watchStart: "К первому шагу",
    watchPassBefore: (kind) => (kind === "lists" ? "К проходу до" : "К сортировке до"),
    watchPassAfter: (kind) => (kind === "lists" ? "К следующему проходу" : "К следующей сортировке"),
    watchStepLabel: "Шаг",
    watchGo: "Перейти",
    watchSlider: "Сделанные шаги",
    watchPlay: "Пуск",
    watchPause: "Пауза",
    watchForward: "Шаг вперёд",
    watchToEnd: (kind) => (kind === "lists" ? "До конца прохода" : "До конца сортировки"),
    watchSpeed: "Скорость",
    watchSpeedValue: (speed) => `шагов в секунду: ${speed}`,
    watchSound: "Звук",
    watchVolume: "Громкость",
    watchCsv: "Скачать шаги (CSV)",
    watchMore: "Звук, клавиши и шаги в CSV",
    watchCsvColumns: (kind) =>
      (kind === "array"
        ? "step — номер шага; sort — 1, сортировка случайных значений, или 2, значений, уже упорядоченных первой; file и line — место в исходном тексте; " +
          "access — read (чтение), write (запись) или check (проверка); index и value — элемент и его значение; c и m — счётчики на этот шаг; "
        : "step — номер шага; pass — 1, исходный список разделён на два, затем каждый проход слияния; file и line — место в исходном тексте; " +
          "access — copy (копирование), compare (сравнение) или check (проверка); list, position и value — список, в который копируется значение, или взятая голова, место и значение; " +
          "other_list и other_position — список и место, откуда копируется значение, или другая сравниваемая голова; ") +
      "invariant и state — при проверке: проверка и каждая названная ею переменная. Поля разделены точкой с запятой, как их читает таблица на русском языке.",
    watchKeys:
      "Клавиши здесь (на столбиках или на кнопке, но пробел нажимает кнопку): пробел — пуск и пауза, → — шаг вперёд, " +
      "← — шаг назад, End — до конца прохода или сортировки, Home — к первому шагу, Page Up и Page Down — к проходу или сортировке " +
      "до и после, + и − меняют скорость. Ctrl-C в терминале останавливает программу.",
    watchBars: (kind) => (kind === "lists" ? "Рабочие списки" : "Элементы столбиками, высота — значение"),
    watchPosition: (shown, made, ended) => `Шаг ${shown} из ${made}${ended ? "" : " сделанных"}`,
    watchCounters: (c, m) => `C = ${c}, M = ${m}`,
    watchRead: "чтение",
    watchWrite: "запись",
    listName: (list) => (list === 0 ? "исходный список" : `список ${list}`),
    methodWords(state) {
      const v = state.variables;
      switch (state.invariant) {
        case "chains_in_order":
          return `проход h = ${v.h}: вставка elements[${v.i}] = ${v.x} в её цепочку`;
        case "partitioned":
          return `вызов глубины ${v.depth} для elements[${v.left}..${v.right}], опорное значение ${v.pivot}: elements[${v.left}..${v.i - 1}] ≤ ${v.pivot} ≤ elements[${v.j + 1}..${v.right}]`;
        case "heap_order_on_path":
          return `пирамида elements[1..${v.last}]: ${v.x} просеяно из elements[${v.s}] в elements[${v.i}], по его пути порядок пирамиды`;
        case "min_heap":
          return `пирамида elements[1..${v.last}] построена заново: наименьшее значение в вершине, elements[1]`;
        case "sorted_tail":
          return `проход закончен: в elements[${v.k + 1}..${v.n}] наименьшие значения на своих местах; пирамида — elements[1..${v.k}]`;
        case "runs_in_order":
          if (v.k === undefined) return `результат: все значения (${v.n}) по порядку`;
          return `проход ${Math.log2(v.k) + 1}, k = ${v.k}: каждый рабочий список — серии по ${v.k} по порядку`;
        default:
          return state.holds;
      }
    },
    watchLegend: {
      range: "сортируемая часть",
      low: "не больше опорного",
      high: "не меньше опорного",
      heap: "пирамида",
      done: "на своих местах",
      chain: "цепочка с шагом h",
      path: "путь x вниз по пирамиде",
      pivot: "опорное значение",
      held: "x, вставляемое значение",
    },
    watchSort: (sort) => (sort === 1 ? "сортировка 1 из 2, случайных значений" : "сортировка 2 из 2, уже упорядоченных первой"),
    watchSecondSort: "Начинается вторая сортировка — значений, которые первая уже упорядочила.",
    watchLineReads: (line) => `; строка: ${line}`,
    watchCountersNote: (name) =>
      name === "quicksort"
        ? "C и M остаются 0, пока вызов работает: каждый вызов обнуляет их в начале и добавляет свои показатели (i + j, left + right), когда завершается."
        : "",
    stepWords(step) {
      if (step.access === "check") return `строка ${step.line}: инвариант выполнен`;
      if (step.access === "read") return `строка ${step.line}: прочитано elements[${step.index}] = ${step.value}`;
      if (step.access === "write") return `строка ${step.line}: записано elements[${step.index}] = ${step.value}`;
      const place = (list, position) => `${this.listName(list)}, позиция ${position}`;
      if (step.access === "copy") {
        return `строка ${step.line}: ${step.value} скопировано из (${place(step.otherList, step.otherPosition)}) в конец (${place(step.list, step.position)})`;
      }
      return `строка ${step.line}: сравнение голов, первым идёт ${step.value} (${place(step.list, step.position)})`;
    },
    compareLink: "Сравнить методы",
    raceLink: "Методы наперегонки",
    raceHeading: "Методы наперегонки на одних и тех же значениях",
    raceIntro:
      "Каждая дорожка — программа с массивом со своей страницы, которой введено количество и даны одни и те же значения (то же зерно и вид); " +
      "её сортировка показана по шагам. Пускайте их вместе, по шагу для всех или каждую в своём темпе; показатели каждой — в её конце.",
    racePrograms: "Программы",
    raceCountLabel: "Количество",
    raceSeedLabel: "Зерно (пусто: новое)",
    raceGo: "Начать забег",
    raceFirst: "Все к первому шагу",
    raceBack: "Все на шаг назад",
    raceForward: "Все на шаг вперёд",
    raceEnd: "Все до конца",
    racePlayAll: "Пуск для всех",
    racePauseAll: "Пауза для всех",
    raceKeys:
      "Клавиши здесь (но пробел на кнопке нажимает её): пробел — пуск и пауза для всех, → и ← — шаг для всех, Home и End — все к первому шагу и до конца, " +
      "+ и − меняют скорость.",
    raceBars: (name) => `${name}: элементы столбиками, высота — значение`,
    raceFigures: (steps, figures) =>
      `Шагов: ${steps}. Случайные значения: C = ${figures.random.c}, M = ${figures.random.m}; упорядоченные: C = ${figures.sorted.c}, M = ${figures.sorted.m}.`,
    raceSummary: (lanes) => {
      const fewest = Math.min(...lanes.map((lane) => lane.steps));
      const first = lanes.filter((lane) => lane.steps === fewest).map((lane) => lane.name);
      return `Все закончили. Меньше всего шагов: ${listed(first, "и")} (${fewest}).`;
    },
    badRace: (names) => `${listed(names.map((name) => `«${name}»`), "и")} в адресе: нет программы с массивом с таким именем.`,
    badRaceCount: (count, most) => `«${count}» — не количество от 1 до ${most}, какое берёт каждая программа забега.`,
    raceTooFew: "Выберите хотя бы две программы.",
    compareHeading: "Сравнение методов",
    compareIntro:
      "Каждый запуск ниже — программа со своей страницы, которой вводят количество и затем Enter, как ввели бы вы; " +
      "её показатели C и M прочитаны из того, что она вывела. Для каждого количества таблица и графики показывают " +
      "медиану запусков, наименьшее и наибольшее значения.",
    countersHeading: "Что считают C и M",
    countsLabel: (kinds) => `Количества для ${listed(kinds.array, "и")} (от 1 до ${kinds.most.array})`,
    runsLabel: "Запусков на количество",
    listCountsLabel: (kinds) =>
      `Количества для ${kinds.list} (от 1 до ${kinds.most.list}): число её проходов зависит только от количества, поэтому по одному запуску`,
    start: "Сравнить",
    stop: "Остановить",
    clear: "Очистить результаты",
    axes: "Оси",
    linearAxes: "линейные",
    logAxes: "логарифмические",
    logNote: "На логарифмических осях значению 0 (M у shellsort для отсортированного массива) нет места, и оно не показано.",
    figuresCaption: "C и M каждой программы: медиана запусков для каждого количества (наименьшее–наибольшее)",
    figuresCsv: "Скачать таблицу (CSV)",
    csv: { separator: ";", decimal: "," },
    listHeading: (kinds) => `${kinds.list}: проходы слияния`,
    listIntro: (kinds) => `Число проходов, которое показывает трассировка ${kinds.list}, в зависимости от количества.`,
    passesCaption: (kinds) => `Проходы слияния ${kinds.list} по количеству`,
    passesCsv: "Скачать проходы (CSV)",
    transcriptsHeader: "Записи запусков",
    program: "Программа",
    count: "Количество",
    runs: "Запуски",
    passes: "Проходы слияния",
    passesTitle: (kinds) => `${kinds.list}: проходы слияния`,
    figure: (counter, sort) => `${counter}, ${sort === "random" ? "исходный массив" : "отсортированный массив"}`,
    plotsOf: (kind) => `Значения: ${kind}`,
    compareInputsLabel: "Значения для программ с массивом",
    noInputs: "Выберите хотя бы один вид значений.",
    medianOf: (figure) => `${figure}: медиана`,
    lowestOf: (figure) => `${figure}: наименьшее`,
    highestOf: (figure) => `${figure}: наибольшее`,
    plotLabel: (title) => `График: ${title} в зависимости от количества; те же значения есть в таблице.`,
    guidesNote:
      "Серые кривые позади линий программ — n² и n log₂ n, каждая подогнана методом наименьших квадратов ко всем медианам одной программы (n² — той, у которой значение при наибольшем количестве самое большое, n log₂ n — той, у которой самое малое); множитель и программа указаны в легенде.",
    passesNote: "Серая кривая — сама log₂ n, без множителя.",
    downloadImage: "Скачать изображение",
    downloadImageOf: (title) => `Скачать график «${title}» как изображение`,
    noCounts: (most) => `Введите хотя бы одно количество от 1 до ${most}.`,
    badCount: (word, most) => `«${word}» — не количество от 1 до ${most}: введите целые числа через пробел или запятую.`,
    tooManyCounts: (most) => `Не больше ${most} количеств за раз.`,
    badRuns: (word, most) => `«${word}» — не число запусков: введите целое число от 1 до ${most}.`,
    runsDone: (done, all) => `Выполнено запусков: ${done} из ${all}`,
    comparing: "Идёт сравнение…",
    compared: "Сравнение закончено.",
    comparisonStopped: "Остановлено: результаты выполненных запусков сохранены. «Сравнить» продолжит с этого места.",
    runFailed: (name, count, status) => `${name} с количеством ${count} не вывела свои показатели (код ${status}).`,
    transcriptButton: (run, name, count) => `Запись запуска ${run}: ${name} с количеством ${count}`,
    transcriptOf: (name, count, run) => `${name}, количество ${count}, запуск ${run}`,
    transcriptNote: (time) => `Время суток программы, от которого зависят её случайные числа: ${time}.`,
    close: "Закрыть",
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

// The language of the page, "en" or "ru", from the one chosen with the
// switch (null if none) and the browser's languages in its order of
// preference. index.html chooses its message for a file that did not load
// with a copy of this function, which web/tests/texts.test.mjs holds to it.
export function languageOf(chosen, preferred) {
  if (chosen === "en" || chosen === "ru") return chosen;
  for (const wanted of preferred) {
    const code = String(wanted).slice(0, 2).toLowerCase();
    if (code === "en" || code === "ru") return code;
  }
  return "en";
}

export function language() {
  const browser = globalThis.navigator;  // none in node, where the tests run
  const asked = new URLSearchParams(globalThis.location?.search ?? "").get("lang");
  return languageOf(asked === "en" || asked === "ru" ? asked : stored(), browser?.languages ?? [browser?.language]);
}

export function chooseLanguage(code) {
  try {
    localStorage.setItem(remembered, code);
  } catch {
    // not remembered, but still switched for this page
  }
}

// The texts of a language ("en" or "ru").
export function textsIn(code) {
  return texts[code];
}

// The texts of the page's language.
export function pageTexts() {
  return textsIn(language());
}
