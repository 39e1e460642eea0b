/* Starts a program on the X display in $DISPLAY and prints, on one line, its process id, the
 * milliseconds from just before exec until the X server first reports damage (drawn pixels) on one of
 * the windows it creates, and the milliseconds of CPU its threads had used by then (steadier than the
 * first figure on a busy machine). The program's own account plays no part. The program keeps running;
 * the caller ends it. Exit status 3 when no pixels came within the time limit. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int ignore_errors(Display* display, XErrorEvent* error) {
    /* A window can be gone before its damage object is made. */
    (void)display;
    (void)error;
    return 0;
}

/* CPU time of every thread of the process so far, from the scheduler's nanosecond account. */
static double cpu_ms(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* tasks = opendir(path);
    if (!tasks) {
        return -1;
    }
    double total = 0;
    struct dirent* task;
    while ((task = readdir(tasks))) {
        if (task->d_name[0] == '.') {
            continue;
        }
        char stat_path[sizeof path + 300];
        snprintf(stat_path, sizeof stat_path, "%s/%s/schedstat", path, task->d_name);
        FILE* stat = fopen(stat_path, "r");
        unsigned long long ns = 0;
        if (stat && fscanf(stat, "%llu", &ns) == 1) {
            total += ns / 1e6;
        }
        if (stat) {
            fclose(stat);
        }
    }
    closedir(tasks);
    return total;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s TIMEOUT_SECONDS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 64;
    }
    const double limit_ms = atof(argv[1]) * 1e3;
    /* A server that has only just started may not take connections yet. */
    Display* display = NULL;
    for (int attempt = 0; attempt < 40 && !display; ++attempt) {
        display = XOpenDisplay(NULL);
        if (!display) {
            usleep(50000);
        }
    }
    if (!display) {
        fprintf(stderr, "first_pixels: cannot open the display\n");
        return 2;
    }
    int damage_event = 0, damage_error = 0;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        fprintf(stderr, "first_pixels: the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = now_ms();
    const pid_t child = fork();
    if (child < 0) {
        perror("first_pixels: fork");
        return 2;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        /* The program's output would hold the caller's pipe open for as long as it runs. */
        FILE* quiet = fopen("/dev/null", "w");
        if (quiet) {
            dup2(fileno(quiet), STDOUT_FILENO);
            dup2(fileno(quiet), STDERR_FILENO);
        }
        execvp(argv[2], argv + 2);
        perror("first_pixels: exec");
        _exit(127);
    }
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify) {
                /* Every top-level window the program makes is watched from birth. */
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
                XFlush(display);
            } else if (event.type == damage_event + XDamageNotify) {
                const double first = now_ms() - start;
                printf("%d %.1f %.1f\n", (int)child, first, cpu_ms(child));
                fflush(stdout);
                XCloseDisplay(display);
                return 0;
            }
        }
        const double left = limit_ms - (now_ms() - start);
        if (left <= 0) {
            fprintf(stderr, "first_pixels: no pixels within %.0f ms\n", limit_ms);
            printf("%d -1\n", (int)child);
            return 3;
        }
        struct pollfd wait = {fd, POLLIN, 0};
        poll(&wait, 1, left < 50 ? (int)left + 1 : 50);
    }
}
