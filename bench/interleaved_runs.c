/* Runs several commands one after another, round after round, each round in
 * an order of its own (shuffled from a fixed seed), so that every command
 * meets the machine's load as the others do and none always follows the
 * same one: what one leaves behind (the writeback of an unflushed file)
 * falls on each of the others alike. Prints, per
 * command and in the order given, one line of its wall times in
 * microseconds, from the spawn to the end of the process, tab-separated.
 * The first WARM_UP rounds are run and not printed. Standard output of the
 * commands goes to /dev/null; a command that fails ends the runs.
 *
 *   interleaved_runs ROUNDS WARM_UP -- COMMAND ARGS... [-- COMMAND ARGS...]...
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double NowMicroseconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

static double RunOnce(char** command, const posix_spawn_file_actions_t* actions) {
    const double start = NowMicroseconds();
    pid_t pid;
    if (posix_spawn(&pid, command[0], actions, NULL, command, environ) != 0) {
        perror(command[0]);
        exit(1);
    }
    int status;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "interleaved_runs: %s failed\n", command[0]);
        exit(1);
    }
    return NowMicroseconds() - start;
}

int main(int argc, char** argv) {
    if (argc < 5 || strcmp(argv[3], "--") != 0) {
        fprintf(stderr,
                "usage: interleaved_runs ROUNDS WARM_UP -- COMMAND... [-- COMMAND...]...\n");
        return 2;
    }
    const int rounds = atoi(argv[1]);
    const int warm_up = atoi(argv[2]);
    /* Each "--" ends the command before it; the commands point into argv. */
    char*** commands = calloc(argc, sizeof *commands);
    int count = 0;
    for (int i = 3; i < argc; ++i) {
        if (strcmp(argv[i], "--") == 0) {
            argv[i] = NULL;
            if (i + 1 < argc) commands[count++] = &argv[i + 1];
        }
    }
    double* times = calloc((size_t)count * (rounds > 0 ? rounds : 1), sizeof *times);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    int* order = calloc(count, sizeof *order);
    for (int c = 0; c < count; ++c) order[c] = c;
    unsigned long long seed = 0x9e3779b97f4a7c15ull;
    for (int round = -warm_up; round < rounds; ++round) {
        for (int k = count - 1; k > 0; --k) {  // Fisher-Yates, on a 64-bit LCG's high bits
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            const int j = (int)((seed >> 33) % (unsigned long long)(k + 1));
            const int swap = order[k];
            order[k] = order[j];
            order[j] = swap;
        }
        for (int k = 0; k < count; ++k) {
            const int c = order[k];
            const double t = RunOnce(commands[c], &actions);
            if (round >= 0) times[(size_t)c * rounds + round] = t;
        }
    }
    for (int c = 0; c < count; ++c) {
        for (int round = 0; round < rounds; ++round)
            printf("%s%.1f", round ? "\t" : "", times[(size_t)c * rounds + round]);
        printf("\n");
    }
    return 0;
}
