// x_watch: starts a program on the current X display and tells when its
// content reached the screen, for the time-to-content benchmark.
//
//   x_watch [options] -- PROGRAM [ARGUMENTS...]
//
// Times are milliseconds from just before the program is started:
//   map    the first top-level window of the program is mapped;
//   paint  the page's first paint: at least --paint-share of that window's
//          pixels have the page's own colour (--page-colour), which neither
//          the toolkit's background nor an empty web view has;
//   frame  the movie's first frame: inside the movie's box (the rectangle
//          drawn in --box-colour around it, found at the first paint) at
//          least --frame-pixels pixels have the movie's colour
//          (--movie-colour), which the page around it never shows.
// Memory: the resident set summed over every process the program started
// (the web and network processes too, whatever their parent), sampled
// every 50 ms; its peak and its value at the end. The CPU time each kind of
// process had used by the end.
//
// The display is watched through the Damage extension: nothing is read
// back until something was drawn, so the watcher itself costs the measured
// program next to nothing. The screen must show nothing but the program
// (an Xvfb display of the benchmark's own, without a window manager).
//
// After the first frame (or --timeout) and --settle more seconds the
// program gets SIGTERM, then, after 10 s, every process left gets SIGKILL.
// One JSON object on standard output; missing times are null.

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ipc.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Options {
  std::uint32_t pageColour = 0x12345a;
  std::uint32_t movieColour = 0xffe08a;
  std::uint32_t boxColour = 0xf2b233;
  double paintShare = 0.25;
  int framePixels = 50;
  int minBoxSide = 100;
  double timeout = 40;
  double settle = 1;
  std::string shots;  // file name prefix for screenshots at paint and frame
  std::vector<std::string> command;
};

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

double NowMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

bool ParseColour(const char* text, std::uint32_t& colour) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 16);
  if (end == text || *end != '\0' || value > 0xffffff) return false;
  colour = static_cast<std::uint32_t>(value);
  return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (name == "--page-colour") {
      if (!ParseColour(value, options.pageColour)) return false;
    } else if (name == "--movie-colour") {
      if (!ParseColour(value, options.movieColour)) return false;
    } else if (name == "--box-colour") {
      if (!ParseColour(value, options.boxColour)) return false;
    } else if (name == "--paint-share") {
      options.paintShare = std::atof(value);
    } else if (name == "--frame-pixels") {
      options.framePixels = std::atoi(value);
    } else if (name == "--timeout") {
      options.timeout = std::atof(value);
    } else if (name == "--settle") {
      options.settle = std::atof(value);
    } else if (name == "--shots") {
      options.shots = value;
    } else {
      return false;
    }
  }
  for (++i; i < argc; ++i) options.command.push_back(argv[i]);
  return !options.command.empty();
}

bool Near(std::uint32_t pixel, std::uint32_t colour, int tolerance) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = static_cast<int>((pixel >> shift) & 0xff);
    const int b = static_cast<int>((colour >> shift) & 0xff);
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

// --- Processes. ------------------------------------------------------------

// Every process below this one: the watcher is a subreaper, so that what a
// child leaves behind (the sandbox's helpers double-fork) stays below it.
std::vector<pid_t> Descendants() {
  std::map<pid_t, pid_t> parents;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return {};
  while (dirent* entry = readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0') continue;
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(text.substr(close + 2));
    char state;
    long parent;
    if (fields >> state >> parent) parents[static_cast<pid_t>(pid)] = static_cast<pid_t>(parent);
  }
  closedir(proc);
  std::set<pid_t> below{getpid()};
  bool grown = true;
  while (grown) {
    grown = false;
    for (const auto& [pid, parent] : parents) {
      if (below.count(parent) != 0 && below.insert(pid).second) grown = true;
    }
  }
  below.erase(getpid());
  return {below.begin(), below.end()};
}

std::uint64_t ResidentKib(const std::vector<pid_t>& pids) {
  static const long pageKib = sysconf(_SC_PAGESIZE) / 1024;
  std::uint64_t total = 0;
  for (pid_t pid : pids) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    std::uint64_t size = 0, resident = 0;
    if (statm >> size >> resident) total += resident * static_cast<std::uint64_t>(pageKib);
  }
  return total;
}

// CPU seconds (user and system) used so far, summed by process name: which
// process was busy when a movie never came.
std::map<std::string, double> CpuByName(const std::vector<pid_t>& pids) {
  static const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  std::map<std::string, double> used;
  for (pid_t pid : pids) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t open = text.find('('), close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double user = 0, system = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
      if (index == 14) user = std::atof(field.c_str());
      if (index == 15) system = std::atof(field.c_str());
    }
    used[text.substr(open + 1, close - open - 1)] += (user + system) / ticks;
  }
  return used;
}

std::string CpuJson(const std::map<std::string, double>& used) {
  std::string json = "{";
  for (const auto& [name, seconds] : used) {
    char value[32];
    std::snprintf(value, sizeof value, "%.2f", seconds);
    if (json.size() > 1) json += ", ";
    json += "\"" + name + "\": " + value;
  }
  return json + "}";
}

void ReapAll(std::optional<int>& exitCode, pid_t child) {
  int status = 0;
  for (pid_t pid; (pid = waitpid(-1, &status, WNOHANG)) > 0;) {
    if (pid == child) exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
}

// --- The screen. -----------------------------------------------------------

class Grabber {
 public:
  Grabber(Display* display, int width, int height) : m_display(display) {
    const int screen = DefaultScreen(display);
    if (XShmQueryExtension(display)) {
      m_image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                                nullptr, &m_shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
      if (m_image != nullptr) {
        m_shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(m_image->bytes_per_line) * height, IPC_CREAT | 0600);
        m_shm.shmaddr = m_image->data = static_cast<char*>(shmat(m_shm.shmid, nullptr, 0));
        m_shm.readOnly = False;
        XShmAttach(display, &m_shm);
        XSync(display, False);
        shmctl(m_shm.shmid, IPC_RMID, nullptr);
      }
    }
  }
  ~Grabber() {
    if (m_image != nullptr) {
      XShmDetach(m_display, &m_shm);
      m_image->data = nullptr;
      XDestroyImage(m_image);
      shmdt(m_shm.shmaddr);
    }
  }

  // The screen's pixels in the rectangle, as 0xRRGGBB, row by row. Through
  // shared memory the whole screen is read (the server writes a smaller
  // image with its own row length) and the rectangle taken from it.
  std::vector<std::uint32_t> Grab(int x, int y, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    const Window root = DefaultRootWindow(m_display);
    if (m_image != nullptr && XShmGetImage(m_display, root, m_image, 0, 0, AllPlanes)) {
      for (int row = 0; row < height; ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(m_image->data + (y + row) * m_image->bytes_per_line);
        for (int column = 0; column < width; ++column) pixels[row * width + column] = line[x + column] & 0xffffff;
      }
      return pixels;
    }
    XImage* image = XGetImage(m_display, root, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        pixels[row * width + column] = static_cast<std::uint32_t>(XGetPixel(image, column, row)) & 0xffffff;
      }
    }
    XDestroyImage(image);
    return pixels;
  }

 private:
  Display* m_display;
  XShmSegmentInfo m_shm{};
  XImage* m_image = nullptr;
};

// The movie's box: the bounding rectangle of the long straight runs of the
// box colour (its border), inside the border.
std::optional<Box> FindBox(const std::vector<std::uint32_t>& pixels, int width, int height, const Options& options) {
  int left = width, top = height, right = -1, bottom = -1;
  auto take = [&](int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  };
  // Rows (across) or columns (down): `lines` lines of `length` pixels.
  auto scan = [&](bool across, int lines, int length) {
    for (int line = 0; line < lines; ++line) {
      for (int at = 0, run = 0; at <= length; ++at) {
        const int x = across ? at : line, y = across ? line : at;
        if (at < length && Near(pixels[y * width + x], options.boxColour, 2)) {
          ++run;
          continue;
        }
        if (run >= options.minBoxSide) {
          take(across ? at - run : x, across ? y : at - run);
          take(across ? at - 1 : x, across ? y : at - 1);
        }
        run = 0;
      }
    }
  };
  scan(true, height, width);
  scan(false, width, height);
  if (right - left < 2 || bottom - top < 2) return std::nullopt;
  return Box{left + 1, top + 1, right - left - 1, bottom - top - 1};
}

void WritePpm(const std::string& path, const std::vector<std::uint32_t>& pixels, int width, int height) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fprintf(file, "P6\n%d %d\n255\n", width, height);
  for (std::uint32_t pixel : pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                                  static_cast<unsigned char>(pixel)};
    std::fwrite(rgb, 1, 3, file);
  }
  std::fclose(file);
}

std::string Number(const std::optional<double>& value) {
  if (!value) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", *value);
  return text;
}

std::string BoxJson(const std::optional<Box>& box) {
  if (!box) return "null";
  return "[" + std::to_string(box->x) + "," + std::to_string(box->y) + "," + std::to_string(box->width) + "," +
         std::to_string(box->height) + "]";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(
        "usage: x_watch [--page-colour RRGGBB] [--movie-colour RRGGBB] [--box-colour RRGGBB]\n"
        "               [--paint-share F] [--frame-pixels N] [--timeout S] [--settle S] [--shots PREFIX]\n"
        "               -- PROGRAM [ARGUMENTS...]\n",
        stderr);
    return 64;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("x_watch: cannot open the display\n", stderr);
    return 1;
  }
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fputs("x_watch: the display has no Damage extension\n", stderr);
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  const int screenWidth = DisplayWidth(display, DefaultScreen(display));
  const int screenHeight = DisplayHeight(display, DefaultScreen(display));
  XSelectInput(display, root, SubstructureNotifyMask);
  const Damage damage = XDamageCreate(display, root, XDamageReportNonEmpty);
  XSync(display, False);
  std::optional<Grabber> grabber(std::in_place, display, screenWidth, screenHeight);
  prctl(PR_SET_CHILD_SUBREAPER, 1);

  std::vector<char*> args;
  for (std::string& arg : options.command) args.push_back(arg.data());
  args.push_back(nullptr);
  const double start = NowMs();
  pid_t child = -1;
  if (posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) != 0) {
    std::fprintf(stderr, "x_watch: cannot start %s\n", args[0]);
    return 1;
  }

  std::optional<double> mapped, painted, framed;
  std::optional<Box> boxAtPaint, boxAtFrame;
  std::optional<int> exitCode;
  Window window = 0;
  bool dirty = false;
  std::uint64_t peakKib = 0, lastKib = 0;
  std::size_t mostProcesses = 0;
  double nextSample = start;
  std::optional<double> endAt;
  const int connection = ConnectionNumber(display);

  for (;;) {
    const double now = NowMs();
    if (now >= nextSample) {
      const std::vector<pid_t> pids = Descendants();
      mostProcesses = std::max(mostProcesses, pids.size());
      lastKib = ResidentKib(pids);
      peakKib = std::max(peakKib, lastKib);
      nextSample = now + 50;
    }
    ReapAll(exitCode, child);
    if (!endAt && (framed || now - start >= options.timeout * 1e3 || exitCode)) {
      endAt = now + (framed ? options.settle * 1e3 : 0);
    }
    if (endAt && now >= *endAt) break;

    pollfd ready{connection, POLLIN, 0};
    if (XPending(display) == 0) poll(&ready, 1, 10);
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect && window == 0) {
        window = event.xmap.window;
        mapped = NowMs() - start;
        dirty = true;
      } else if (event.type == damageEvent + XDamageNotify) {
        dirty = true;
      }
    }
    if (!dirty || window == 0 || framed) continue;
    dirty = false;
    XDamageSubtract(display, damage, None, None);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) continue;
    const int x = std::max(0, attributes.x), y = std::max(0, attributes.y);
    const int width = std::min(screenWidth, attributes.x + attributes.width) - x;
    const int height = std::min(screenHeight, attributes.y + attributes.height) - y;
    if (width <= 0 || height <= 0) continue;
    const std::vector<std::uint32_t> pixels = grabber->Grab(x, y, width, height);
    if (pixels.empty()) continue;
    const double seen = NowMs() - start;
    if (!painted) {
      const auto pageCount =
          std::count_if(pixels.begin(), pixels.end(), [&](std::uint32_t p) { return Near(p, options.pageColour, 2); });
      if (pageCount < options.paintShare * static_cast<double>(pixels.size())) continue;
      painted = seen;
      boxAtPaint = FindBox(pixels, width, height, options);
      if (!options.shots.empty()) WritePpm(options.shots + "-paint.ppm", pixels, width, height);
    }
    const Box area = boxAtPaint.value_or(Box{0, 0, width, height});
    int movieCount = 0;
    for (int row = area.y; row < area.y + area.height && row < height; ++row) {
      for (int column = area.x; column < area.x + area.width && column < width; ++column) {
        if (Near(pixels[row * width + column], options.movieColour, 3)) ++movieCount;
      }
    }
    if (movieCount < options.framePixels) continue;
    framed = seen;
    boxAtFrame = FindBox(pixels, width, height, options);
    if (!options.shots.empty()) WritePpm(options.shots + "-frame.ppm", pixels, width, height);
  }

  const std::map<std::string, double> cpu = CpuByName(Descendants());
  // The end: SIGTERM to the program, then SIGKILL to whatever is left.
  if (!exitCode) kill(child, SIGTERM);
  const double killAt = NowMs() + 10e3;
  for (;;) {
    ReapAll(exitCode, child);
    const std::vector<pid_t> left = Descendants();
    if (left.empty()) break;
    if (NowMs() >= killAt) {
      for (pid_t pid : left) kill(pid, SIGKILL);
    }
    usleep(20000);
  }
  grabber.reset();
  XDamageDestroy(display, damage);
  XCloseDisplay(display);

  std::printf(
      "{\"map_ms\": %s, \"paint_ms\": %s, \"frame_ms\": %s, \"rss_peak_kib\": %llu, \"rss_end_kib\": %llu, "
      "\"processes\": %zu, \"box_paint\": %s, \"box_frame\": %s, \"exit\": %s, \"cpu_s\": %s}\n",
      Number(mapped).c_str(), Number(painted).c_str(), Number(framed).c_str(), static_cast<unsigned long long>(peakKib),
      static_cast<unsigned long long>(lastKib), mostProcesses, BoxJson(boxAtPaint).c_str(), BoxJson(boxAtFrame).c_str(),
      exitCode ? std::to_string(*exitCode).c_str() : "null", CpuJson(cpu).c_str());
  return 0;
}
