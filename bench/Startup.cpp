// SPDX-License-Identifier: MIT
// Time from exec to the first painted frame, and peak RSS, of kreslitko against the bare Qt
// window that does the same work (SameWorkWindow.cpp: the form's scroll area, font and five
// buttons, and a picture that shows nothing yet, as kreslitko's first frame shows none); so
// that no figure moves only because its yardstick changed, against the earlier bare window of
// BaselineWindow.cpp (the five buttons and a white picture); and, for scale, against an empty
// Qt window (EmptyWindow.cpp), all on one Xvfb of the benchmark's own. Each setting gets
// a private D-Bus session that the benchmark starts and stops: no desktop, GNOME (Qt's GTK
// platform theme), KDE, and no desktop with a screen reader's accessibility bus, found through
// the session bus and on the root window; kreslitko with only the session bus that dbus-launch
// publishes on the display, which it checks before it takes it, against the windows given the
// bus's address; then kreslitko with no bus reachable at all, with an
// empty and with a missing HOME, against the windows in a session bus (a bare Qt program
// without a bus would launch one); last, all three in Czech, where kreslitko loads Qt's
// translation of its dialogs, with the Czech locale and with only LANGUAGE naming Czech.
//
// Usage: startup [RUNS_PER_ROUND [ROUNDS]]   (default 10 runs of each program, 5 rounds)
#include "ChildProcess.h"
#include "Interruption.h"
#include "Pipe.h"
#include "PublishedSessionBus.h"
#include "RoundRatios.h"
#include "RoundsMain.h"
#include "RunToken.h"
#include "ScratchFolder.h"
#include "SessionBus.h"
#include "XServer.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kreslitko::bench;
using namespace std::chrono_literals;

constexpr double kLine = 1.05;

struct Program {
    const char* name;
    const char* path;
};

// kreslitko first: every ratio is of it against one of the others.
constexpr std::array<Program, 4> kPrograms{{{"kreslitko", KRESLITKO_PROGRAM},
                                            {"same work", SAME_WORK_PROGRAM},
                                            {"bare window", BASELINE_PROGRAM},
                                            {"empty window", EMPTY_PROGRAM}}};

struct Sample {
    double milliseconds;
    double kilobytes;
};

// One setting: kreslitko's environment assignments and the two windows'.
struct Setting {
    std::string label;
    std::vector<std::string> ours;
    std::vector<std::string> theirs;
};

class Bench {
public:
    Bench(const RunToken& token, const ScratchFolder& scratch, const XServer& server)
        : token(token), base({"DISPLAY=" + server.Name(), "QT_QPA_PLATFORM=xcb",
                              "HOME=" + scratch.Folder("home").string(),
                              "XDG_RUNTIME_DIR=" + scratch.Folder("runtime").string()}) {}

    // Runs each program rounds x runs times in turn, the first of each turn rotating, and
    // prints each program's medians and kreslitko's ratios, one per round.
    void Compare(const Setting& setting, int runs, int rounds) {
        // One untimed run of each first: the first program on a fresh X server or bus pays what
        // a desktop has long done before any program starts (GDK's probe of the GL visuals, kept
        // on the root window; the activation of the accessibility bus).
        for (std::size_t program = 0; program < kPrograms.size(); ++program) {
            Measure(program, setting);
        }
        std::array<std::vector<double>, kPrograms.size()> times;
        std::array<std::vector<double>, kPrograms.size()> memory;
        std::array<RoundRatios, 2 * (kPrograms.size() - 1)> ratios;
        for (int round = 0; round < rounds; ++round) {
            std::array<std::vector<double>, kPrograms.size()> roundTimes;
            std::array<std::vector<double>, kPrograms.size()> roundMemory;
            for (int run = 0; run < runs; ++run) {
                for (std::size_t turn = 0; turn < kPrograms.size(); ++turn) {
                    const std::size_t program =
                        (turn + static_cast<std::size_t>(run)) % kPrograms.size();
                    const Sample sample = Measure(program, setting);
                    roundTimes[program].push_back(sample.milliseconds);
                    roundMemory[program].push_back(sample.kilobytes);
                }
            }
            for (std::size_t other = 1; other < kPrograms.size(); ++other) {
                ratios[2 * (other - 1)].Add(Median(roundTimes[0]) / Median(roundTimes[other]));
                ratios[2 * (other - 1) + 1].Add(Median(roundMemory[0]) /
                                                Median(roundMemory[other]));
            }
            for (std::size_t program = 0; program < kPrograms.size(); ++program) {
                times[program].insert(times[program].end(), roundTimes[program].begin(),
                                      roundTimes[program].end());
                memory[program].insert(memory[program].end(), roundMemory[program].begin(),
                                       roundMemory[program].end());
            }
        }
        std::printf("%s, %d rounds of %d runs each:\n", setting.label.c_str(), rounds, runs);
        for (std::size_t program = 0; program < kPrograms.size(); ++program) {
            std::printf("  %-12s median %6.1f ms (fastest %5.1f), %5.1f MB\n",
                        kPrograms[program].name, Median(times[program]), Fastest(times[program]),
                        Median(memory[program]) / 1024);
        }
        std::printf("  %s\n  %s\n", ratios[0].Report("time   / same work", kLine).c_str(),
                    ratios[1].Report("memory / same work", kLine).c_str());
        // The earlier yardstick, and what five buttons and a picture cost any Qt program: for
        // scale, with no line.
        for (std::size_t other = 2; other < kPrograms.size(); ++other) {
            const std::string name = kPrograms[other].name;
            std::printf("  %s\n  %s\n", ratios[2 * (other - 1)].Report("time   / " + name).c_str(),
                        ratios[2 * (other - 1) + 1].Report("memory / " + name).c_str());
        }
        std::fflush(stdout);
    }

private:
    // One run from exec to the probe's report of the first frame.
    Sample Measure(std::size_t program, const Setting& setting) {
        ThrowIfInterrupted();
        std::vector<std::string> assignments = base;
        const std::vector<std::string>& own = program == 0 ? setting.ours : setting.theirs;
        assignments.insert(assignments.end(), own.begin(), own.end());
        Pipe output;
        const auto start = std::chrono::system_clock::now();
        ChildProcess child(Launch{.command = {kPrograms[program].path},
                                  .environment = token.Environment(assignments),
                                  .output = output.WriteEnd()});
        output.CloseWriteEnd();
        const std::string report =
            output.ReadAll(20s, std::string(kPrograms[program].name) + "'s first frame");
        if (child.WaitForExit(10s) != 0) {
            throw std::runtime_error(std::string(kPrograms[program].name) + " failed in " +
                                     setting.label);
        }
        long long frameMicroseconds = 0;
        long kilobytes = 0;
        if (std::sscanf(report.c_str(), "first_frame_us=%lld peak_rss_kb=%ld", &frameMicroseconds,
                        &kilobytes) != 2) {
            throw std::runtime_error(std::string(kPrograms[program].name) +
                                     " reported no first frame in " + setting.label);
        }
        const auto startMicroseconds =
            std::chrono::duration_cast<std::chrono::microseconds>(start.time_since_epoch()).count();
        return {static_cast<double>(frameMicroseconds - startMicroseconds) / 1000.0,
                static_cast<double>(kilobytes)};
    }

    const RunToken& token;
    std::vector<std::string> base;
};

std::string Output(const RunToken& token, const std::vector<std::string>& command) {
    Pipe output;
    ChildProcess child(Launch{
        .command = command, .environment = token.Environment(), .output = output.WriteEnd()});
    output.CloseWriteEnd();
    std::string text = output.ReadAll(60s, command.front());
    child.WaitForExit(60s);
    return text;
}

// A Czech user's system has the Czech locale; where this one lacks it, it is made in the scratch
// folder. Without it Qt still loads the translation, but glibc and Xlib fall back to C.
// The assignments that select it, or nothing when it cannot be made.
std::optional<std::vector<std::string>> CzechLocale(const RunToken& token,
                                                    const ScratchFolder& scratch) {
    const std::string installed = Output(token, {"locale", "-a"});
    for (const char* name : {"cs_CZ.utf8\n", "cs_CZ.UTF-8\n"}) {
        if (installed.find(name) != std::string::npos) {
            return std::vector<std::string>{"LANG=cs_CZ.UTF-8"};
        }
    }
    const std::filesystem::path folder = scratch.Folder("locale");
    Output(token, {"localedef", "-i", "cs_CZ", "-f", "UTF-8", (folder / "cs_CZ.UTF-8").string()});
    if (!std::filesystem::exists(folder / "cs_CZ.UTF-8" / "LC_CTYPE")) {
        return std::nullopt;
    }
    return std::vector<std::string>{"LANG=cs_CZ.UTF-8", "LOCPATH=" + folder.string()};
}

std::vector<std::string> With(std::vector<std::string> assignments,
                              const std::vector<std::string>& more) {
    assignments.insert(assignments.end(), more.begin(), more.end());
    return assignments;
}

void Run(int runs, int rounds) {
    // The folder goes last, once whatever the run started, even what its buses activated, has
    // been ended and can write into it no more.
    const ScratchFolder scratch;
    const RunToken token;
    const XServer server(token);
    Bench bench(token, scratch, server);
    std::printf("Noise: the programs run in turn, the first of each turn rotating; a "
                "round's ratio is of its medians, the verdict that of the median round.\n");

    for (const char* desktop : {"", "GNOME", "KDE"}) {
        const SessionBus bus(token, scratch.Folder("bus-home"));
        const std::vector<std::string> session{"DBUS_SESSION_BUS_ADDRESS=" + bus.Address(),
                                               std::string("XDG_CURRENT_DESKTOP=") + desktop};
        bench.Compare({"desktop " + std::string(*desktop ? desktop : "none") + ", session bus",
                       session, session},
                      runs, rounds);
    }
    {
        SessionBus bus(token, scratch.Folder("bus-home"));
        bus.EnableAccessibility(token);
        const std::vector<std::string> session{"DBUS_SESSION_BUS_ADDRESS=" + bus.Address()};
        bench.Compare({"desktop none, session bus with the accessibility bus on", session, session},
                      runs, rounds);
    }
    {
        // As at-spi's launcher publishes the accessibility bus on an X11 desktop.
        SessionBus bus(token, scratch.Folder("bus-home"));
        bus.EnableAccessibility(token);
        server.SetRootProperty("AT_SPI_BUS", bus.AccessibilityAddress(token));
        const std::vector<std::string> session{"DBUS_SESSION_BUS_ADDRESS=" + bus.Address()};
        bench.Compare({"desktop none, accessibility bus on the root window", session, session},
                      runs, rounds);
        server.SetRootProperty("AT_SPI_BUS", "");
    }
    if (PublishedSessionBus::SelectionName()) {
        // As dbus-launch publishes it; kreslitko finds it there and checks it before it takes
        // it, where a bare Qt program would have libdbus start dbus-launch to read it.
        const SessionBus bus(token, scratch.Folder("bus-home"));
        const PublishedSessionBus published(server, bus.Address());
        bench.Compare({"desktop none, session bus published on the display (the windows: given "
                       "its address)",
                       {},
                       {"DBUS_SESSION_BUS_ADDRESS=" + bus.Address()}},
                      runs, rounds);
    } else {
        std::printf("session bus published on the display: skipped, this machine has no machine "
                    "id\n");
    }
    {
        const SessionBus bus(token, scratch.Folder("bus-home"));
        const std::vector<std::string> session{"DBUS_SESSION_BUS_ADDRESS=" + bus.Address()};
        bench.Compare({"no bus reachable (the windows: in a session bus)", {}, session}, runs,
                      rounds);
        bench.Compare({"no bus reachable, HOME missing (the windows: in a session bus)",
                       {"HOME=" + (scratch.Path() / "no-such-home").string()},
                       session},
                      runs, rounds);
        const auto czech = CzechLocale(token, scratch);
        if (czech) {
            bench.Compare(
                {"LANG=cs_CZ.UTF-8, session bus", With(session, *czech), With(session, *czech)},
                runs, rounds);
        } else {
            std::printf("LANG=cs_CZ.UTF-8: skipped, the Czech locale could not be made\n");
        }
        bench.Compare({"LANGUAGE=cs in C.UTF-8, the translation alone, session bus",
                       With(session, {"LANGUAGE=cs"}), With(session, {"LANGUAGE=cs"})},
                      runs, rounds);
    }
}

} // namespace

int main(int argc, char** argv) {
    return RoundsMain(argc, argv, "RUNS_PER_ROUND", 10, 5, Run);
}
