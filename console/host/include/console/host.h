// The bottom layer of the console: everything that touches the process, the
// terminal and the clock. The real one is the system host of the platform
// (system_host.h); tests put a scripted keyboard and a captured screen in
// its place (console/testing/scripted_host.h).
#pragma once

#include <array>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace console {

// What a wait for input came to, at every layer that waits: the host's
// bytes, the keyboard's next key and the line editor's line alike.
enum class ReadOutcome {
  ready,        // the bytes, the key or the line are there
  woken,        // a signal other than Ctrl-C cut the wait short (a resume): wait again
  ended,        // end of input: nothing more will come
  interrupted,  // Ctrl-C was pressed
  failed,       // the input cannot be read
};

// What a check of a sort's invariant names (console/invariant.h), as a
// step of its own: the check as the sort writes it, the variables that it
// names, as written, and their values in that order.
struct WatchedState {
  static constexpr int most_values = 8;
  const char* holds;   // the check: "chains_in_order(elements, h, i - 1)"
  const char* names;   // the variables: "h, i, j, x"
  std::int32_t count;  // of the values
  std::array<std::int32_t, most_values> values;
};

// The name of a state's check: the check as written, up to its "(".
inline std::string_view check_name(const WatchedState& state) {
  const std::string_view check = state.holds;
  return check.substr(0, check.find('('));
}

// Calls each(name, value) for every variable of `state`, in order.
template <class Each>
void each_variable(const WatchedState& state, Each&& each) {
  std::string_view names = state.names;
  for (std::size_t i = 0; i < static_cast<std::size_t>(state.count); ++i) {
    const auto comma = names.find(',');
    each(names.substr(0, comma), state.values[i]);
    names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 2);
  }
}

// One step of a sort that someone watches (the web page's watch view): a
// read or a write of an array's element, a copy or a comparison of a
// list's cells, or a check of the sort's invariant, with the line of the
// sort's source that made it.
//
// This is the one statement of what the page is handed: the build reads the
// fields below and those of WatchedState, each one 32-bit word in
// WebAssembly, in their order, the names of the accesses and the header rows
// of the CSV, and makes of them the page's host/program_interface.js
// (web/program_interface.cmake), so each field is written as
// "std::int32_t name;" or "const Type* name;" on a line of its own, and the
// values of a state as "std::array<std::int32_t, most_values> name;".
struct WatchedStep {
  enum Access : std::int32_t { read, write, copy, compare, check };
  // Each access's name, in the order of Access: as the CSV and the page
  // name it.
  static constexpr const char* access_names[] = {"read", "write", "copy", "compare", "check"};
  std::int32_t access;
  std::int32_t line;
  // A read or a write: the element's index, and 0. A copy: the list that the
  // value is copied onto, and its position there. A comparison: the list
  // and position of the head taken.
  std::int32_t list_or_index;
  std::int32_t position;
  std::int32_t value;  // read, written, copied, or of the head taken
  // An array's: the C and M counters as they stand. A copy's: the list and
  // position it is copied from; a comparison's: those of the other head.
  std::int32_t c_or_from_list;
  std::int32_t m_or_from_position;
  const char* file;  // the name of the source file, with no folder
  // A check's state, until the steps are handed over; null for every other
  // access. A check names no element: its index (list) and value are 0.
  const WatchedState* state;
};

// The header rows of the steps as CSV, of an array's steps and of lists'
// (the steps build's standard error, the page's download): the step's
// number from 1; an array's sort that it belongs to (1, of the values
// drawn, or 2, of the values sorted) or lists' pass (1, the list taken
// split in two, then each merge pass); its file; then fields of the step
// under these names, a list's `other_list` and `other_position` being a
// copy's list and position it is copied from and a comparison's other
// head. A check's row has its invariant, the name of the check
// ("chains_in_order"), and its state, each variable it names as
// name=value, a blank between them ("h=5 i=14 j=9 x=37"); every other row
// leaves both empty.
inline constexpr const char* array_steps_csv_header =
    "step,sort,file,line,access,index,value,c,m,invariant,state";
inline constexpr const char* lists_steps_csv_header =
    "step,pass,file,line,access,list,position,value,other_list,other_position,invariant,state";

// What is watched: an array's elements 1..n, or lists of cells.
enum class Watched { array, lists };

// An array program's C and M counters as they stood at the end of a pass
// of the sort watched, when the program wrote again after its last step:
// the figures that it shows for the sort.
struct WatchedFigures {
  std::int32_t c;
  std::int32_t m;
};

// Where the screen's bytes go, and what the screen asks of the device that
// shows them when that is a terminal.
class Display {
 public:
  virtual ~Display() = default;
  // Writes all of `bytes`; false if that failed.
  virtual bool write(std::string_view bytes) = 0;
  // As write, but where the program is stopped and comes back in the middle
  // (Ctrl-Z, then fg: resumed() is then true), the write ends there, so
  // that the screen can draw its row again first: `written` is how many of
  // the bytes went out before the stop. All of them, by default.
  virtual bool write_until_stopped(std::string_view bytes, std::size_t& written);

  // Columns of the terminal right now: a narrower one folds the rows of 80.
  virtual int terminal_width();
  // Milliseconds on a clock that never goes back, for writing output on a
  // terminal in batches that are still frequent enough to watch.
  virtual std::int64_t clock_ms();
  // True once after the program came back to the foreground from a stop
  // (Ctrl-Z, then fg): the shell has written on the screen meanwhile.
  virtual bool resumed();
};

class Host : public Display {
 public:
  // What one read of standard input gave: `count` bytes when it is ready.
  struct BytesRead {
    ReadOutcome outcome;
    std::size_t count = 0;
  };

  virtual bool input_is_terminal() const = 0;
  virtual bool output_is_terminal() const = 0;
  // Of an output terminal: whether it moves its cursor, so that escape
  // sequences may be written (TERM=dumb and the like cannot).
  virtual bool terminal_moves_cursor() const;
  // True when the keys come from the output's own terminal with its own echo
  // and line editing on: it shows the line as it is typed and hands it over
  // whole, up to its Enter.
  virtual bool terminal_echoes_input() const;

  // What the line about to be read is for: a number (a count at a prompt),
  // or only its Enter (the final wait).
  enum class LineFor { number, enter };
  // Told before each line is read, so that a host that shows more than the
  // terminal (the web page's status) can say what the program waits for.
  // Nothing by default.
  virtual void reading_line(LineFor what);

  // Waits for at least one byte of standard input, for Ctrl-C or for a
  // signal that cuts the wait short.
  virtual BytesRead read(char* buffer, std::size_t size) = 0;
  // Non-zero once Ctrl-C (Ctrl-Break) has been pressed. The console looks at
  // it in every operation, so it is a flag to read rather than a call.
  virtual const volatile std::sig_atomic_t& interrupt_flag() const = 0;
  // True when the terminal has itself shown Ctrl-C as "^C" (its own echo is
  // on), so that the program does not show it a second time.
  virtual bool showed_interrupt() const;

  // Seeds the generator from the time of day, for a run that draws `count`
  // values next.
  virtual void seed_random(int count) = 0;
  // A uniformly distributed number from 0 to n - 1, n >= 1.
  virtual int random_below(int n) = 0;

  // Watching the sort step by step. Whether someone watches the sort that
  // begins now: no one, by default.
  virtual bool watched();
  // The sort watched begins, on these values: the elements 1..n, or the
  // list that the sort takes, in order.
  virtual void watch_begins(Watched what, std::span<const std::int16_t> values);
  // Hands over the steps made since the last call, then, where `next` is
  // above what the watcher lets the program make, waits until it lets it
  // make step `next` (counted from 1 when the watch began), until the
  // watcher is gone, or until Ctrl-C; `pass_begins` says that the next step
  // is the first after output of the program's, and `figures`, if not null,
  // are the counters as they stood at the end of the pass before it. Gives
  // the last step that the program may make, or 0 once no one watches. A
  // `next` of 0 only hands the steps over, after the sort's last one.
  virtual std::int64_t show_steps(std::span<const WatchedStep> steps, std::int64_t next,
                                  bool pass_begins, const WatchedFigures* figures);

  // Ends the program with `status`, leaving the terminal as it was found.
  [[noreturn]] virtual void exit(int status) = 0;
};

}  // namespace console
