// The run: which output, echo and keys a host's terminal or pipes call for.
#include "console/run.h"

#include "console/watch.h"

namespace console {

void begin_run(Host& host, const Limits& limits) {
  Run& run = current_run;
  run.host = &host;
  run.interrupted = &host.interrupt_flag();
  run.limits = limits;
  const bool terminal = host.output_is_terminal();
  const bool moves_cursor = terminal && host.terminal_moves_cursor();
  run.screen.start(host, !terminal      ? Screen::Output::pipe
                         : moves_cursor ? Screen::Output::terminal
                                        : Screen::Output::plain_terminal);
  run.keyboard.start(host);
  run.echo = host.terminal_echoes_input() ? Echo::terminal
             : moves_cursor               ? Echo::immediate
                                          : Echo::whole_line;
  run.terminal_keys = host.input_is_terminal();
  stop_watching();  // a run ended by a way out leaves no sort watched
}

}  // namespace console
