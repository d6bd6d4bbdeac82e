// The process's terminal and its signals, for the POSIX host.
//
// When standard input and output are the same terminal, the program's
// controlling one, the program does its own echo and line editing, so the
// terminal's are switched off for the whole run. Every way out puts the
// terminal settings back: the normal end, a run-time error, Ctrl-C, the
// signals that end or stop the program, and an abort. With a pipe on either
// side (a pager, tee, a here-string) the terminal's settings are left alone:
// a pager saves and restores them itself, and a person typing into a pipe's
// program sees the terminal's own echo.
#pragma once

namespace console::terminal {

// Installs the handlers of Ctrl-C (which sets SystemHost::interrupted), Ctrl-Z, resume and the
// ending signals (leaving alone those the caller ignored); takes the terminal when `take`. False
// when it was not taken: not asked to, not the process's controlling terminal, or the terminal
// refused the settings.
bool start(bool output_terminal, bool take);
// Puts the settings back as they were found, for good: no signal takes the
// terminal again afterwards. Harmless when not taken, and when done twice.
void give_back();

// The end of a pipe that Ctrl-C writes a byte into, for a wait to watch
// beside standard input; -1 where no pipe could be made.
int interrupt_pipe();
// Whether the last byte written ended a row: a program ended by a signal
// then leaves the cursor at the start of a row.
void wrote(bool ended_a_row);
// True once after the program was resumed and is in the foreground again.
bool take_resume();
// Whether take_resume() would be true now; it stays so.
bool resume_waiting();
// Whether the terminal's own echo shows Ctrl-C as "^C".
bool echoes_interrupt();

// Cuts the next blocking write short after `ms` milliseconds (it then fails
// with EINTR, or writes less); 0 cancels.
void limit_next_write(int ms);

}  // namespace console::terminal
