// SPDX-License-Identifier: MIT
// Click to pixels on real X servers: kreslitko against the bare Qt window that does the same
// work (SameWorkWindow.cpp: the form's scroll area, font and buttons, the plot's lines drawn
// with QPainter), and, so that no figure moves only because its yardstick changed, against the
// earlier bare window whose buttons only fill its picture (ClickBaselineWindow.cpp). Clicks
// "Sinus" and "Smazat" alternately through XTest, one program after the other, and times each
// click until a pixel of the plot has the new colour on the server (polled with 1 x 1
// XGetImage). Prints each program's median and range, kreslitko's ratio of the medians round
// by round against each window, and beside it the ratio of the programs' CPU time per round.
//
// Each program runs alone on an Xvfb of its own. On a shared server without a window manager
// each press makes its window take the input focus from the other program's; Qt defers the
// deactivation that follows by 400 ms, and where it lands between a press and its release the
// button forgets the press and the click is lost, in either program. Alone on its server a
// program takes the focus with its first click and keeps it; a click sent must be a click seen,
// so a lost focus or a picture that does not change fails the run, and nothing is retried.
//
// Usage: click_to_pixels [CLICKS_PER_ROUND [ROUNDS]]   (default 100 clicks, 5 rounds)
#include "ChildProcess.h"
#include "Interruption.h"
#include "RoundRatios.h"
#include "RoundsMain.h"
#include "RunToken.h"
#include "ScratchFolder.h"
#include "XServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace kreslitko::bench;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr double kLine = 1.05;

struct Point {
    int x;
    int y;
};

struct Button {
    const char* caption;
    Point centre;
    // What the watched plot pixel turns to.
    unsigned long colour;
};

constexpr Button kSinus{"Sinus", {397, 84}, 0x000000u};
constexpr Button kSmazat{"Smazat", {397, 156}, 0xFFFFFFu};
// A pixel that the plot makes black and "Smazat" white again.
constexpr Point kPlotPixel{0, 225};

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

// Where the pointer is and whether a button is held, as the server has it.
std::string PointerState(Display* display) {
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY,
                  &mask);
    const bool held = (mask & (Button1Mask | Button2Mask | Button3Mask)) != 0;
    return "the server has the pointer at " + std::to_string(x) + ", " + std::to_string(y) +
           (held ? " with a button held" : " with no button held");
}

void CheckXTest(Display* display) {
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        throw std::runtime_error("the X server has no XTest");
    }
}

// One program alone on its X server, its window found and its clicks timed.
class Target {
public:
    Target(const char* name, const char* path, const char* title, const RunToken& token,
           const ScratchFolder& scratch)
        : name(name), server(token),
          program(Launch{
              .command = {path},
              .environment = token.Environment(
                  {"DISPLAY=" + server.Name(), "QT_QPA_PLATFORM=xcb",
                   "HOME=" + scratch.Folder(std::string(name) + "/home").string(),
                   "XDG_RUNTIME_DIR=" + scratch.Folder(std::string(name) + "/runtime").string(),
                   // No bus to autolaunch, so nothing outlives the run.
                   "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus"})}),
          origin(WaitForWindow(title)) {
        CheckXTest(server.Connection());
    }

    // Clicks the button and returns the milliseconds until the plot pixel shows its colour.
    double TimeClick(const Button& button, int number) {
        Display* display = server.Connection();
        XTestFakeMotionEvent(display, -1, origin.x + button.centre.x, origin.y + button.centre.y,
                             CurrentTime);
        XSync(display, False);
        // The button's hover look is painted before the click is timed.
        std::this_thread::sleep_for(30ms);
        ExpectFocusKept(number);
        const Point pixel{origin.x + kPlotPixel.x, origin.y + kPlotPixel.y};
        const auto start = Clock::now();
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        // Each poll is a round trip, so the server has taken the press and release before the
        // first answer; a change of the pixel is the program's answer to the click.
        while (PixelAt(display, pixel) != button.colour) {
            ThrowIfInterrupted();
            if (Clock::now() - start > 2s) {
                program.ExpectRunning();
                throw std::runtime_error("click " + std::to_string(number) + " on " + name +
                                         "'s \"" + button.caption +
                                         "\" was lost: " + PointerState(display) +
                                         ", but the picture did not change within 2 s");
            }
        }
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    // From here on the window must keep the input focus that the warm-up clicks gave it, and
    // the CPU time of the program and of its X server is counted.
    void StartCounting() {
        focus = FocusedWindow();
        counted = {program.CpuTime(), server.CpuTime()};
    }
    // Microseconds on a CPU per timed click since StartCounting: the program's and its X
    // server's, which take no turns with the other program and so hold when the wall clock is
    // disturbed by the rest of the machine.
    std::pair<double, double> CpuPerClick() {
        const double clicks = static_cast<double>(all.size());
        return {
            std::chrono::duration<double, std::micro>(program.CpuTime() - counted.first).count() /
                clicks,
            std::chrono::duration<double, std::micro>(server.CpuTime() - counted.second).count() /
                clicks};
    }

    std::chrono::nanoseconds ProgramCpuTime() const { return program.CpuTime(); }

    const char* const name;
    std::vector<double> all;
    std::vector<double> round;

private:
    Window FocusedWindow() const {
        Window window = 0;
        int revertTo = 0;
        XGetInputFocus(server.Connection(), &window, &revertTo);
        return window;
    }

    // A window that loses the focus between a press and its release makes its button forget
    // the press, and the click is lost; here nothing else should take the focus.
    void ExpectFocusKept(int number) const {
        if (focus != 0 && FocusedWindow() != focus) {
            throw std::runtime_error(std::string(name) + " lost the input focus before click " +
                                     std::to_string(number));
        }
    }

    // Where the client area of the window titled title lies on the screen, once it is shown.
    Point WaitForWindow(const std::string& title) {
        Display* display = server.Connection();
        const auto deadline = Clock::now() + 10s;
        while (Clock::now() < deadline) {
            ThrowIfInterrupted();
            program.ExpectRunning();
            if (const Window window =
                    FindMappedWindow(display, DefaultRootWindow(display), title)) {
                Point point{0, 0};
                Window child = 0;
                XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &point.x,
                                      &point.y, &child);
                return point;
            }
            std::this_thread::sleep_for(20ms);
        }
        throw std::runtime_error("no window titled " + title + " appeared");
    }

    XServer server;
    ChildProcess program;
    Point origin;
    Window focus = 0;
    std::pair<std::chrono::nanoseconds, std::chrono::nanoseconds> counted;
};

void Report(Target& target) {
    const auto [low, high] = std::minmax_element(target.all.begin(), target.all.end());
    const auto [programCpu, serverCpu] = target.CpuPerClick();
    std::printf("%-16s median %.3f ms, range %.3f .. %.3f ms, %zu clicks; CPU per click: program "
                "%.0f us, its X server %.0f us\n",
                target.name, Median(target.all), *low, *high, target.all.size(), programCpu,
                serverCpu);
}

// kreslitko's ratio against one yardstick, round by round, in wall-clock and in CPU time.
struct Comparison {
    const char* label;
    std::optional<double> line;
    RoundRatios wallClock;
    RoundRatios cpu;
};

void Run(int clicksPerRound, int rounds) {
    // The folder goes last, once whatever the run started, even what its buses activated, has
    // been ended and can write into it no more.
    const ScratchFolder scratch;
    const RunToken token;
    Target kreslitko("kreslitko", KRESLITKO_PROGRAM, "Form1", token, scratch);
    Target sameWork("same-work window", SAME_WORK_PROGRAM, "Baseline same work", token, scratch);
    Target filling("filling window", BASELINE_PROGRAM, "Baseline click", token, scratch);
    Target* const targets[] = {&kreslitko, &sameWork, &filling};
    constexpr int kTargets = std::size(targets);
    std::this_thread::sleep_for(300ms);
    std::printf("Noise: the programs are clicked in turn, click by click, the first of each turn "
                "rotating; a round's ratio is of its medians, the verdict of the median round; "
                "each program's CPU time, which waits on nothing, is shown beside it.\n");

    constexpr int kWarmUp = 4;
    for (int click = 0; click < kWarmUp; ++click) {
        for (Target* target : targets) {
            target->TimeClick(click % 2 == 0 ? kSinus : kSmazat, click + 1);
        }
    }
    for (Target* target : targets) {
        target->StartCounting();
    }
    Comparison comparisons[] = {
        {"kreslitko / same-work window", kLine, {}, {}},
        {"kreslitko / filling window (the earlier yardstick)", std::nullopt, {}, {}}};
    int number = kWarmUp;
    for (int round = 0; round < rounds; ++round) {
        std::chrono::nanoseconds cpuBefore[kTargets];
        for (int index = 0; index < kTargets; ++index) {
            cpuBefore[index] = targets[index]->ProgramCpuTime();
        }
        for (int click = 0; click < clicksPerRound; ++click) {
            ++number;
            const Button& button = click % 2 == 0 ? kSinus : kSmazat;
            // Who goes first moves on every second click, so that each program follows each
            // other as often on each button.
            const int first = click / 2 % kTargets;
            for (int turn = 0; turn < kTargets; ++turn) {
                Target* target = targets[(first + turn) % kTargets];
                target->round.push_back(target->TimeClick(button, number));
            }
        }
        const auto cpuSpent = [&](int index) {
            return std::chrono::duration<double>(targets[index]->ProgramCpuTime() -
                                                 cpuBefore[index]);
        };
        for (int other = 1; other < kTargets; ++other) {
            Comparison& comparison = comparisons[other - 1];
            comparison.wallClock.Add(Median(kreslitko.round) / Median(targets[other]->round));
            comparison.cpu.Add(cpuSpent(0) / cpuSpent(other));
        }
        for (Target* target : targets) {
            target->all.insert(target->all.end(), target->round.begin(), target->round.end());
            target->round.clear();
        }
    }
    for (Target* target : targets) {
        Report(*target);
    }
    for (const Comparison& comparison : comparisons) {
        const std::string label = comparison.label;
        const std::string wallClock = label + ", click to pixels";
        std::printf("%s\n", comparison.line
                                ? comparison.wallClock.Report(wallClock, *comparison.line).c_str()
                                : comparison.wallClock.Report(wallClock).c_str());
        // The same clicks in CPU time, for where the wall clock is in doubt; no line of its own.
        std::printf("%s\n", comparison.cpu.Report(label + ", CPU time of the program").c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    return RoundsMain(argc, argv, "CLICKS_PER_ROUND", 100, 5, Run);
}
