// Drives a program's window on an X display as a player would: finds the window, clicks at window
// coordinates through the XTest extension, saves what the window shows once it has stopped moving, and
// closes it. The real-binary tests run the game under a private Xvfb with it.
#include "tools/Pictures/Picture.hpp"
#include "tools/Pictures/PixelDifference.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using pellwyn::tools::measureDifference;
using pellwyn::tools::parseRegion;
using pellwyn::tools::Region;

using Clock = std::chrono::steady_clock;

// The pause between two looks at the display in findWindow and settle; one second of stillness is
// thus judged on 25 grabs at most.
constexpr auto pollInterval = std::chrono::milliseconds(40);

// X errors (a window gone, a grab outside the screen) become a failed command, not an exit inside Xlib.
int lastXError = 0;
// Errors arrive some time after the request that caused them. A caller therefore sets lastXError
// to 0, sends its request, calls XSync and only then reads it.
int recordXError(Display*, XErrorEvent* event) {
    lastXError = event->error_code;
    return 0;
}

// Takes decimal, hexadecimal with 0x and octal with a leading 0, so 0x1e gives 30. The whole text
// must be a number: an empty text or one with anything after the digits gives nothing.
std::optional<long> parseNumber(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 0);
    if (!*text || *end) {
        return std::nullopt;
    }
    return value;
}

// A window counts as shown when it and its ancestors are mapped and it is larger than one pixel
// each way. A window that has gone fails the attribute query and so counts as not shown.
bool isViewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
           attributes.width > 1 && attributes.height > 1;
}

// Searches depth first, a window before its children, and returns the first shown one whose title
// is exactly equal. A window with the right title that is not shown does not end the search; its
// children are still looked at.
std::optional<Window> findTitled(Display* display, Window parent, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, parent, &name) && name) {
        const bool matches = title == name;
        XFree(name);
        if (matches && isViewable(display, parent)) {
            return parent;
        }
    }
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // A window can vanish between being listed and being queried; its branch is then treated as
    // holding no match, and the search goes on with its siblings.
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) {
        return std::nullopt;
    }
    std::optional<Window> found;
    // The loop stops through its condition rather than a return, so that the child list is freed
    // below when a match is found too.
    for (unsigned i = 0; i < count && !found; ++i) {
        found = findTitled(display, children[i], title);
    }
    if (children) {
        XFree(children);
    }
    return found;
}

// The window's pixels as 32-bit ARGB rows.
using Frame = pellwyn::tools::Picture;

// Counts the zero bits below a colour mask, the distance its channel must move down to start at
// bit 0: 0xFF0000 gives 16. The test for an empty mask keeps the loop from running forever.
int maskShift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Gives nothing when the window is gone or the server refuses the image; each caller then reports
// the failure itself. The frame has the size the window had at the moment of the query.
std::optional<Frame> grab(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return std::nullopt;
    }
    // Cleared so that an error left by an earlier request is not blamed on this grab; the XSync
    // after it makes sure that errors caused here have arrived before the check.
    lastXError = 0;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    XSync(display, False);
    if (!image || lastXError) {
        if (image) {
            XDestroyImage(image);
        }
        return std::nullopt;
    }
    Frame frame{attributes.width, attributes.height, {}};
    frame.pixels.reserve(static_cast<std::size_t>(frame.width) * frame.height);
    const int red = maskShift(image->red_mask), green = maskShift(image->green_mask),
              blue = maskShift(image->blue_mask);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // The channels are placed by the image's own masks, since their order depends on the
            // visual. Alpha is set to opaque because channelDifference compares it too, and
            // whatever the server leaves in the spare bits would otherwise count as a change. With
            // the usual masks 0x00336699 becomes 0xFF336699.
            const unsigned long pixel = XGetPixel(image, x, y);
            frame.pixels.push_back(0xFF000000u | ((pixel & image->red_mask) >> red) << 16 |
                                   ((pixel & image->green_mask) >> green) << 8 |
                                   ((pixel & image->blue_mask) >> blue));
        }
    }
    XDestroyImage(image);
    return frame;
}

// Frames alike within the region but for specks: the dust that drifts over a still screen changes up to
// 0.2 % of the pixels in a second; a figure that moves, 1.5 %.
// Only `within` is looked at when given (the part inside the window), else the whole window.
bool alike(const Frame& a, const Frame& b, const std::optional<Region>& within) {
    // A resized window is a changed one; measureDifference could not compare the two anyway, as it
    // takes a single width.
    if (a.width != b.width || a.height != b.height) {
        return false;
    }
    Region region = within.value_or(Region{0, 0, a.width, a.height});
    // Clips the region to the frame, as measureDifference needs it inside: x 600 with width 100 in
    // a 640 pixel wide window shrinks to 40. A region wholly outside becomes empty rather than
    // negative, and two frames with nothing to compare count as alike.
    region.width = std::max(std::min(region.width, a.width - region.x), 0);
    region.height = std::max(std::min(region.height, a.height - region.y), 0);
    const auto difference = measureDifference(a.pixels.data(), b.pixels.data(), a.width, region);
    // At most one pixel in 200, or 0.5 %, may differ, worked out in whole numbers: 2400 of the
    // 480000 pixels of an 800x600 window still pass.
    return difference.differing * 200 <= difference.compared;
}

bool save(const Frame& frame, const std::string& path) {
    // The surface borrows the frame's pixels instead of copying them, so the frame must outlive
    // it. The const_cast only satisfies SDL's signature; saving reads the pixels and does not
    // write them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.pixels.data()), frame.width,
                                           frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_ARGB8888);
    const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        std::fprintf(stderr, "xdrive: cannot save %s: %s\n", path.c_str(), SDL_GetError());
    }
    // Also reached when the surface could not be made; SDL accepts a null pointer here.
    SDL_FreeSurface(surface);
    return saved;
}

std::optional<Frame> load(const std::string& path) {
    std::string problem;
    auto frame = pellwyn::tools::loadPicture(path, problem);
    if (!frame) {
        std::fprintf(stderr, "xdrive: cannot read %s: %s\n", path.c_str(), problem.c_str());
    }
    return frame;
}

int usage(const char* program) {
    std::fprintf(
        stderr,
        "usage: %s COMMAND ...\n"
        "  window TITLE [--timeout S]      wait for a shown window titled TITLE, print its id\n"
        "  click WINDOW X Y                press and release the left button at window pixel X,Y\n"
        "  shot WINDOW FILE                save what the window shows as PNG\n"
        "  settle WINDOW FILE [--unlike BEFORE] [--within X,Y,W,H] [--still S] [--timeout S]\n"
        "                                  wait until the window looks unlike the picture BEFORE (if "
        "given),\n"
        "                                  then until it stays the same (but for specks, 0.5 %%) for "
        "S seconds\n"
        "                                  (default 0.5), and save it; --within looks at that "
        "rectangle alone\n"
        "  close WINDOW                    ask the window to close, as its close button would\n"
        "Waits give up after --timeout seconds (default 20). The display is $DISPLAY.\n"
        "Status 1: the command failed (said why); 64: bad usage.\n",
        program);
    return 64;
}

// The command's words and its options, each option taking one value.
struct Arguments {
    // The command comes first, then its operands: a title for `window`, a window id for the
    // others. drive checks how many there are.
    std::vector<std::string> words;
    std::optional<std::string> unlike;
    std::optional<Region> within;
    // Longer than a cross-fade rests on its picture with the fades' slow ends.
    double still = 1.0;
    double timeout = 20;
};

// Options may stand before, between or after the words. Only a leading double dash marks one, so a
// coordinate such as -5 remains a word. An unknown option, a missing value or a malformed one
// gives nothing, which main answers with the usage text.
std::optional<Arguments> parse(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word.rfind("--", 0) != 0) {
            arguments.words.push_back(word);
            continue;
        }
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        const char* value = argv[++i];
        // Catches anything that follows a number: "5" fills one field and is accepted, while "5s"
        // fills two and is refused.
        char tail = 0;
        if (word == "--unlike") {
            arguments.unlike = value;
        } else if (word == "--within") {
            arguments.within = parseRegion(value);
            if (!arguments.within) {
                return std::nullopt;
            }
        } else if ((word == "--still" && std::sscanf(value, "%lf%c", &arguments.still, &tail) == 1) ||
                   (word == "--timeout" && std::sscanf(value, "%lf%c", &arguments.timeout, &tail) == 1)) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    return arguments;
}

// Keeps fractions, so 0.5 becomes 500 milliseconds in the clock's own unit, ready to add to a time
// point.
std::chrono::steady_clock::duration seconds(double value) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(value));
}

// Searches before it looks at the clock, so even a timeout of 0 gets one full search. drive has
// made sure that words[1] exists.
int findWindow(Display* display, const Arguments& arguments) {
    const std::string& title = arguments.words[1];
    const auto deadline = Clock::now() + seconds(arguments.timeout);
    while (true) {
        if (const auto window = findTitled(display, DefaultRootWindow(display), title)) {
            // The id goes to standard output in decimal, a form parseNumber reads back when a
            // later command is given it; messages go to standard error.
            std::printf("%lu\n", *window);
            return 0;
        }
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "xdrive: no window titled \"%s\" after %g s\n", title.c_str(),
                         arguments.timeout);
            return 1;
        }
        std::this_thread::sleep_for(pollInterval);
    }
}

int click(Display* display, Window window, long x, long y) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "xdrive: the display has no XTest extension\n");
        return 1;
    }
    int rootX = 0, rootY = 0;
    Window child = 0;
    // XTest moves the pointer in root window coordinates, so the point is translated first: 20,30
    // in a window whose corner lies at 100,50 becomes 120,80. A hidden window is refused, because
    // the click would land on whatever is shown at that place.
    if (!isViewable(display, window) ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), static_cast<int>(x),
                               static_cast<int>(y), &rootX, &rootY, &child)) {
        std::fprintf(stderr, "xdrive: window %lu is not shown\n", window);
        return 1;
    }
    // Moved, pressed and released a moment apart, as a hand would: the program sees a hover, then a tap.
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    // Without a sync before each pause the requests could wait in Xlib's buffer and reach the
    // server together, and the pauses would separate nothing.
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    XSync(display, False);
    return 0;
}

// Works in two stages, first a change from `before` when one is given, then stillness. A failed
// grab ends either loop, and the check after them reports it. Running out of time still writes the
// last frame to the output, but returns 1.
int settle(Display* display, Window window, const std::string& output, const Arguments& arguments) {
    std::optional<Frame> before;
    // Read before any waiting, so an unreadable picture fails at once and not after the timeout.
    if (arguments.unlike && !(before = load(*arguments.unlike))) {
        return 1;
    }
    // One deadline covers both stages: time spent waiting for the change is no longer there for
    // the stillness.
    const auto deadline = Clock::now() + seconds(arguments.timeout);
    auto frame = grab(display, window);
    // First something other than the picture before (a click is answered on a later frame)...
    while (frame && before && alike(*frame, *before, arguments.within)) {
        if (Clock::now() > deadline) {
            save(*frame, output);
            std::fprintf(stderr, "xdrive: window %lu still shows %s after %g s\n", window,
                         arguments.unlike->c_str(), arguments.timeout);
            return 1;
        }
        std::this_thread::sleep_for(pollInterval);
        frame = grab(display, window);
    }
    // ... then the same pixels for a while. Each grab is held against the first of the still stretch, so
    // a slow fade never passes for stillness.
    auto anchor = frame;
    auto stillSince = Clock::now();
    // Stillness is tested before the deadline, so a stretch completed by the last grab succeeds
    // even if the time ran out meanwhile. With --still 0 the first frame is saved at once.
    while (frame && Clock::now() - stillSince < seconds(arguments.still)) {
        if (Clock::now() > deadline) {
            save(*frame, output);
            std::fprintf(stderr, "xdrive: window %lu still changing after %g s\n", window, arguments.timeout);
            return 1;
        }
        std::this_thread::sleep_for(pollInterval);
        frame = grab(display, window);
        // Any visible change makes the new frame the anchor and starts the count again: with 1
        // second asked for, a change after 0.9 seconds costs another full second.
        if (!frame || !alike(*frame, *anchor, arguments.within)) {
            anchor = frame;
            stillSince = Clock::now();
        }
    }
    if (!frame) {
        std::fprintf(stderr, "xdrive: cannot read the pixels of window %lu\n", window);
        return 1;
    }
    return save(*frame, output) ? 0 : 1;
}

// Sends the window manager protocol's delete request, which the program may act on or ignore.
// Success means the server took the message, not that the window has closed.
int close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 makes the server read the payload as the long values in data.l, which is where the
    // protocol expects the atom and the time.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    lastXError = 0;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    // An error after the sync means the server rejected the send, as it does for an id that no
    // longer names a window.
    if (lastXError) {
        std::fprintf(stderr, "xdrive: window %lu is gone\n", window);
        return 1;
    }
    return 0;
}

// Returns the command's exit status, or -1 for an unknown command, a wrong number of words or an
// unreadable number; main turns -1 into the usage text. There must be at least one word, which
// main checks.
int drive(Display* display, const Arguments& arguments) {
    const auto& words = arguments.words;
    const std::string& command = words[0];
    if (command == "window" && words.size() == 2) {
        return findWindow(display, arguments);
    }
    // `window` is handled before this because its operand is a title; every other command has a
    // window id as its second word.
    const auto id = words.size() > 1 ? parseNumber(words[1].c_str()) : std::nullopt;
    if (!id) {
        return -1;
    }
    const auto window = static_cast<Window>(*id);
    if (command == "click" && words.size() == 4) {
        const auto x = parseNumber(words[2].c_str()), y = parseNumber(words[3].c_str());
        return x && y ? click(display, window, *x, *y) : -1;
    }
    if (command == "shot" && words.size() == 3) {
        const auto frame = grab(display, window);
        if (!frame) {
            std::fprintf(stderr, "xdrive: cannot read the pixels of window %lu\n", window);
            return 1;
        }
        return save(*frame, words[2]) ? 0 : 1;
    }
    if (command == "settle" && words.size() == 3) {
        return settle(display, window, words[2], arguments);
    }
    if (command == "close" && words.size() == 2) {
        return close(display, window);
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    // Parsed before the display is opened, so a malformed option is reported even where no X
    // server runs.
    const auto arguments = parse(argc, argv);
    if (!arguments || arguments->words.empty()) {
        return usage(argv[0]);
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xdrive: cannot open display %s\n", std::getenv("DISPLAY") ?: "(DISPLAY unset)");
        return 1;
    }
    // Must be in place before the first request about a window: Xlib's default handler would end
    // the process on an id that has gone.
    XSetErrorHandler(recordXError);
    const int status = drive(display, *arguments);
    XCloseDisplay(display);
    return status < 0 ? usage(argv[0]) : status;
}
