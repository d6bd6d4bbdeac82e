/* Times whole runs of programs with standard input and output both pipes,
 * interleaved: every round runs each command once, in a rotating order, so
 * that a slow stretch of the machine falls on all of them alike.
 *
 *   piped_timer ROUNDS WARMUP SPEC_FILE
 *
 * Each line of SPEC_FILE is one command: a name, the file whose bytes are its
 * standard input, the program and its arguments, separated by tabs. The
 * input is written into the pipe before the program starts (it must fit the
 * pipe); the output is read to its end through a pipe with a 1 MiB buffer,
 * as a fast reader would. A run is timed from just before posix_spawn to
 * the end of wait4.
 *
 * Prints one tab-separated line per command: name, median ms, 10th and 90th
 * percentile ms, output bytes of the last run, and the runs that did not
 * end with status 0.
 *
 *   piped_timer --peak INPUT_FILE PROGRAM [ARG...]
 *
 * Prints the peak resident memory of one run in KiB: the run gets its input
 * but the last byte (the final Enter), and once its output has been quiet
 * for half a second, while it waits for that byte, its VmHWM is read. (The
 * rusage of a child made by posix_spawn counts the spawning process's own
 * memory too: the child shares it until it starts its program.)
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

enum { max_commands = 32, max_args = 16 };

struct command {
  char* name;
  char* input;
  size_t input_size;
  char* argv[max_args + 1];
  double* ms;
  long bytes;
  int failed;
};

static char buffer[1 << 20];

static char* read_file(const char* path, size_t* size) {
  FILE* file = fopen(path, "rb");
  if (file == NULL) {
    perror(path);
    exit(2);
  }
  char* data = malloc(1 << 16);
  *size = fread(data, 1, 1 << 16, file);
  fclose(file);
  return data;
}

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

/* One run; gives its time in ms. */
static double run_once(struct command* c) {
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
    perror("pipe");
    exit(2);
  }
  if (write(in[1], c->input, c->input_size) != (ssize_t)c->input_size) {
    perror("write");
    exit(2);
  }
  close(in[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  const double start = now_ms();
  pid_t pid;
  if (posix_spawn(&pid, c->argv[0], &actions, NULL, c->argv, environ) != 0) {
    fprintf(stderr, "cannot start %s\n", c->argv[0]);
    exit(2);
  }
  close(in[0]);
  close(out[1]);
  long bytes = 0;
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) bytes += got;
  int status = 0;
  waitpid(pid, &status, 0);
  const double ms = now_ms() - start;
  close(out[0]);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) c->failed += 1;
  c->bytes = bytes;
  return ms;
}

static long peak_kib(char** argv, const char* input_path) {
  size_t input_size;
  const char* input = read_file(input_path, &input_size);
  int in[2], out[2];
  if (input_size == 0 || pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) exit(2);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, NULL, argv, environ) != 0) exit(2);
  close(in[0]);
  close(out[1]);
  if (write(in[1], input, input_size - 1) != (ssize_t)(input_size - 1)) exit(2);
  for (;;) {
    struct pollfd ready = {out[0], POLLIN, 0};
    if (poll(&ready, 1, 500) <= 0) break;
    if (read(out[0], buffer, sizeof buffer) <= 0) break;
  }
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* status_file = fopen(path, "r");
  long kib = -1;
  while (status_file != NULL && fgets(line, sizeof line, status_file) != NULL) {
    if (sscanf(line, "VmHWM: %ld", &kib) == 1) break;
  }
  if (status_file != NULL) fclose(status_file);
  if (write(in[1], input + input_size - 1, 1) != 1) exit(2);
  close(in[1]);
  while (read(out[0], buffer, sizeof buffer) > 0) {
  }
  waitpid(pid, NULL, 0);
  return kib;
}

static int by_value(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc >= 4 && strcmp(argv[1], "--peak") == 0) {
    printf("%ld\n", peak_kib(argv + 3, argv[2]));
    return 0;
  }
  if (argc != 4) {
    fprintf(stderr, "usage: %s ROUNDS WARMUP SPEC_FILE\n", argv[0]);
    return 2;
  }
  const int rounds = atoi(argv[1]);
  const int warmup = atoi(argv[2]);
  FILE* list = fopen(argv[3], "r");
  if (list == NULL || rounds < 1) {
    perror(argv[3]);
    return 2;
  }
  struct command commands[max_commands];
  int count = 0;
  char* line = NULL;
  size_t line_size = 0;
  while (getline(&line, &line_size, list) > 0 && count < max_commands) {
    line[strcspn(line, "\n")] = '\0';
    if (line[0] == '\0') continue;
    struct command* c = &commands[count];
    memset(c, 0, sizeof *c);
    char* rest = strdup(line);
    c->name = strsep(&rest, "\t");
    c->input = read_file(strsep(&rest, "\t"), &c->input_size);
    int n = 0;
    for (char* arg; n < max_args && (arg = strsep(&rest, "\t")) != NULL;) c->argv[n++] = arg;
    c->argv[n] = NULL;
    c->ms = calloc((size_t)rounds, sizeof(double));
    c->bytes = -1;
    ++count;
  }
  fclose(list);
  int order[max_commands];
  for (int i = 0; i < count; ++i) order[i] = i;
  srand(1);
  for (int round = -warmup; round < rounds; ++round) {
    for (int i = count - 1; i > 0; --i) {  // a new order every round
      const int j = rand() % (i + 1);
      const int t = order[i];
      order[i] = order[j];
      order[j] = t;
    }
    for (int k = 0; k < count; ++k) {
      const double ms = run_once(&commands[order[k]]);
      if (round >= 0) commands[order[k]].ms[round] = ms;
    }
  }
  for (int i = 0; i < count; ++i) {
    struct command* c = &commands[i];
    qsort(c->ms, (size_t)rounds, sizeof(double), by_value);
    printf("%s\t%.4f\t%.4f\t%.4f\t%ld\t%d\n", c->name, c->ms[rounds / 2], c->ms[rounds / 10],
           c->ms[rounds - 1 - rounds / 10], c->bytes, c->failed);
  }
  return 0;
}
