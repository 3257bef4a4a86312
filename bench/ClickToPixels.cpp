// SPDX-License-Identifier: MIT
// Click to pixels on a real X server. Starts its own Xvfb, kreslitko and the bare Qt window of
// ClickBaselineWindow.cpp side by side, then clicks "Sinus" and "Smazat" alternately through
// XTest, one program after the other, and times each click until a pixel of the plot has the
// new colour on the server (polled with 1 x 1 XGetImage). Prints medians, ranges and the ratio.
// Every process it starts is killed and reaped when it ends, also on failure.
//
// Usage: click_to_pixels [CLICKS_EACH]   (default 100)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

volatile std::sig_atomic_t interrupted = 0;

// Ctrl+C or a termination request ends the run through the same clean-up as a failure.
void ThrowIfInterrupted() {
    if (interrupted != 0) {
        throw std::runtime_error("interrupted");
    }
}

// A child process in its own process group; the group is ended and the child reaped when this
// goes, and the child dies with the benchmark should the benchmark be killed.
class ChildProcess {
public:
    // quiet sends the child's error output to /dev/null.
    explicit ChildProcess(const std::vector<std::string>& command, int inheritedFd = -1,
                          bool quiet = false) {
        const pid_t parent = getpid();
        pid = fork();
        if (pid < 0) {
            throw std::runtime_error("cannot fork");
        }
        if (pid == 0) {
            setpgid(0, 0);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) {
                _exit(127);
            }
            if (inheritedFd >= 0) {
                fcntl(inheritedFd, F_SETFD, 0);
            }
            if (quiet) {
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, STDERR_FILENO);
            }
            std::vector<char*> argv;
            for (const std::string& argument : command) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        setpgid(pid, pid);
        name = command.front();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    ~ChildProcess() {
        if (Running()) {
            kill(-pid, SIGTERM);
            const auto deadline = Clock::now() + 3s;
            while (Running() && Clock::now() < deadline) {
                std::this_thread::sleep_for(10ms);
            }
        }
        kill(-pid, SIGKILL);
        if (!reaped) {
            waitpid(pid, nullptr, 0);
        }
    }

    bool Running() {
        if (!reaped && waitpid(pid, nullptr, WNOHANG) == pid) {
            reaped = true;
        }
        return !reaped;
    }

    void ExpectRunning() {
        if (!Running()) {
            throw std::runtime_error(name + " ended unexpectedly");
        }
    }

private:
    pid_t pid = -1;
    bool reaped = false;
    std::string name;
};

struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() { Close(); }
    void Close() {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
};

// Xvfb on a free display that it reports through -displayfd.
class XServer {
public:
    XServer() : server(Start()) {
        write.Close();
        std::string number;
        const auto deadline = Clock::now() + 10s;
        while (number.empty() || number.back() != '\n') {
            pollfd ready{read.fd, POLLIN, 0};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            char chunk[16];
            ssize_t got = 0;
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0 ||
                (got = ::read(read.fd, chunk, sizeof chunk)) <= 0) {
                throw std::runtime_error("Xvfb reported no display");
            }
            number.append(chunk, static_cast<std::size_t>(got));
        }
        number.pop_back();
        display = ":" + number;
    }

    std::string display;

private:
    ChildProcess Start() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            throw std::runtime_error("cannot make a pipe");
        }
        read.fd = ends[0];
        write.fd = ends[1];
        return ChildProcess({"Xvfb", "-displayfd", std::to_string(write.fd), "-noreset",
                             "-nolisten", "tcp", "-screen", "0", "1280x1024x24"},
                            write.fd, true);
    }

    FileDescriptor read;
    FileDescriptor write;
    ChildProcess server;
};

using DisplayPtr = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

// The layout's resolution, so that both windows keep their designed sizes.
void SetResolution(Display* display) {
    const std::string resources = "Xft.dpi:\t96\n";
    XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources.c_str()),
                    static_cast<int>(resources.size()));
    XSync(display, False);
}

Window FindMappedWindow(Display* display, Window parent, const std::string& title) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) {
        return 0;
    }
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &name) && name != nullptr) {
            if (title == name && XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable) {
                found = children[i];
            }
            XFree(name);
        }
        if (found == 0) {
            found = FindMappedWindow(display, children[i], title);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

struct Point {
    int x;
    int y;
};

// Where the client area of the window titled title lies on the screen, once it is shown.
Point WaitForWindow(Display* display, const std::string& title, ChildProcess& program) {
    const auto deadline = Clock::now() + 10s;
    while (Clock::now() < deadline) {
        ThrowIfInterrupted();
        program.ExpectRunning();
        if (const Window window = FindMappedWindow(display, DefaultRootWindow(display), title)) {
            int x = 0;
            int y = 0;
            Window child = 0;
            XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y,
                                  &child);
            return {x, y};
        }
        std::this_thread::sleep_for(20ms);
    }
    throw std::runtime_error("no window titled " + title + " appeared");
}

unsigned long PixelAt(Display* display, Point point) {
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), point.x, point.y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        throw std::runtime_error("cannot read the screen");
    }
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFu;
    XDestroyImage(image);
    return pixel;
}

// One program under test: where its buttons and its watched plot pixel are.
struct Target {
    const char* name;
    ChildProcess& program;
    Point origin;
    std::vector<double> sinus;
    std::vector<double> smazat;
};

constexpr Point kSinus{397, 84};
constexpr Point kSmazat{397, 156};
// A pixel that the plot makes black and "Smazat" white again.
constexpr Point kPlotPixel{0, 225};

Point At(Point origin, Point offset) {
    return {origin.x + offset.x, origin.y + offset.y};
}

// Clicks the button and returns the milliseconds until the plot pixel shows colour.
double TimeClick(Display* display, Target& target, Point button, unsigned long colour) {
    const Point where = At(target.origin, button);
    XTestFakeMotionEvent(display, -1, where.x, where.y, CurrentTime);
    XSync(display, False);
    // The button's hover look is painted before the click is timed.
    std::this_thread::sleep_for(30ms);
    const Point pixel = At(target.origin, kPlotPixel);
    const auto start = Clock::now();
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    while (PixelAt(display, pixel) != colour) {
        ThrowIfInterrupted();
        if (Clock::now() - start > 2s) {
            target.program.ExpectRunning();
            throw std::runtime_error(std::string(target.name) + ": the picture did not change");
        }
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::vector<double> Both(const Target& target) {
    std::vector<double> both = target.sinus;
    both.insert(both.end(), target.smazat.begin(), target.smazat.end());
    return both;
}

void Report(const char* name, const char* what, const std::vector<double>& milliseconds) {
    const auto [low, high] = std::minmax_element(milliseconds.begin(), milliseconds.end());
    std::printf("%-15s %-7s median %.3f ms, range %.3f .. %.3f ms, %zu clicks\n", name, what,
                Median(milliseconds), *low, *high, milliseconds.size());
}

void Run(int clicksEach) {
    XServer server;
    DisplayPtr display(XOpenDisplay(server.display.c_str()), XCloseDisplay);
    if (!display) {
        throw std::runtime_error("cannot open display " + server.display);
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display.get(), &event, &error, &major, &minor)) {
        throw std::runtime_error("the X server has no XTest");
    }
    SetResolution(display.get());
    setenv("DISPLAY", server.display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // No bus to autolaunch, so nothing outlives the run.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);

    ChildProcess kreslitko({KRESLITKO_PROGRAM});
    ChildProcess baseline({BASELINE_PROGRAM});
    Target targets[] = {
        {"kreslitko", kreslitko, WaitForWindow(display.get(), "Form1", kreslitko), {}, {}},
        {"bare Qt window",
         baseline,
         WaitForWindow(display.get(), "Baseline click", baseline),
         {},
         {}},
    };
    std::this_thread::sleep_for(300ms);

    constexpr int kWarmUp = 4;
    for (int click = 0; click < kWarmUp + clicksEach; ++click) {
        const bool sinus = click % 2 == 0;
        for (Target& target : targets) {
            const double ms = TimeClick(display.get(), target, sinus ? kSinus : kSmazat,
                                        sinus ? 0x000000u : 0xFFFFFFu);
            if (click >= kWarmUp) {
                (sinus ? target.sinus : target.smazat).push_back(ms);
            }
        }
    }
    for (const Target& target : targets) {
        Report(target.name, "Sinus", target.sinus);
        Report(target.name, "Smazat", target.smazat);
        Report(target.name, "both", Both(target));
    }
    std::printf("kreslitko / bare Qt window, medians of both: %.3f x\n",
                Median(Both(targets[0])) / Median(Both(targets[1])));
}

} // namespace

int main(int argc, char** argv) {
    const int clicksEach = argc > 1 ? std::atoi(argv[1]) : 100;
    if (clicksEach <= 0) {
        std::fprintf(stderr, "usage: %s [CLICKS_EACH]\n", argv[0]);
        return 2;
    }
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(signal, [](int) { interrupted = 1; });
    }
    try {
        Run(clicksEach);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "click_to_pixels: %s\n", error.what());
        return 1;
    }
    return 0;
}
