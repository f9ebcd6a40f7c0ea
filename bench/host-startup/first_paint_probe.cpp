// Starts a program on the current X display and prints the milliseconds from its start to the
// first frame that shows page content: the first dark pixel (text) on the screen. The root
// window is painted a light colour first, so nothing dark is on screen before the program draws.
//
//   first_paint_probe <timeout ms> <program> [args...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

bool has_dark_pixel(XImage* image) {
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      const unsigned r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
      if (r * 299 + g * 587 + b * 114 < 100'000) return true;
    }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: first_paint_probe <timeout ms> <program> [args...]\n");
    return 2;
  }
  const auto timeout = std::chrono::milliseconds(std::atoi(argv[1]));
  Display* display = XOpenDisplay(nullptr);
  for (int attempt = 0; display == nullptr && attempt < 20; ++attempt) {
    // The server may be resetting after the previous client left.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    display = XOpenDisplay(nullptr);
  }
  if (display == nullptr) {
    std::fprintf(stderr, "first_paint_probe: no display\n");
    return 2;
  }
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  const int width = std::min(DisplayWidth(display, screen), 1440);
  const int height = std::min(DisplayHeight(display, screen), 900);
  XSetWindowBackground(display, root, 0xffff00);
  XClearWindow(display, root);
  XSync(display, False);

  const auto started = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  double elapsed_ms = -1;
  while (std::chrono::steady_clock::now() - started < timeout) {
    XImage* image = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
    const bool painted = image != nullptr && has_dark_pixel(image);
    if (image) XDestroyImage(image);
    if (painted) {
      elapsed_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      break;
    }
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(-child, SIGTERM);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  if (elapsed_ms < 0) {
    std::fprintf(stderr, "first_paint_probe: %s showed nothing within the timeout\n", argv[2]);
    return 1;
  }
  std::printf("%.1f\n", elapsed_ms);
  return 0;
}
