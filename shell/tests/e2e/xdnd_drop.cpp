// quorl-xdnd-drop: drags files onto the window of a running program and drops them, the way a file
// manager does on X11 (the XDND protocol). The program's toolkit sees a real drag: enter, moves,
// then a drop, after which it fetches the file list from the drag's selection. Used by the host's
// end-to-end tests, which run under a virtual X display.
//
//   quorl-xdnd-drop PID FILE...
//
// Exit status: 0 when the window accepted the files and finished the drop, 3 when it refused them
// (the source then leaves, as a file manager does, and nothing is dropped), 1 on any other
// failure, 2 on bad arguments.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

// Interns every name once. Passing False creates an atom that the server does not know yet, so the
// comparisons later on work with real atoms even if no other program has used XDND.
struct Atoms {
  explicit Atoms(Display* display) {
    auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    aware = atom("XdndAware");
    enter = atom("XdndEnter");
    position = atom("XdndPosition");
    status = atom("XdndStatus");
    leave = atom("XdndLeave");
    drop = atom("XdndDrop");
    finished = atom("XdndFinished");
    selection = atom("XdndSelection");
    action_copy = atom("XdndActionCopy");
    uri_list = atom("text/uri-list");
    targets = atom("TARGETS");
    wm_pid = atom("_NET_WM_PID");
  }
  Atom aware, enter, position, status, leave, drop, finished, selection, action_copy, uri_list,
      targets, wm_pid;
};

// Reads the first 32-bit item of a property, or nothing when it is missing or has another type.
// Only one item is requested, so a longer list still gives a count of 1.
std::optional<unsigned long> cardinal_property(Display* display, Window window, Atom property,
                                               Atom type) {
  Atom actual_type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actual_type, &format,
                         &count, &after, &data) != Success) {
    return std::nullopt;
  }
  std::optional<unsigned long> value;
  // Xlib hands back format 32 data as an array of unsigned long, even where a long has 64 bits, so
  // the cast must be to that type.
  if (data && actual_type == type && format == 32 && count == 1)
    value = *reinterpret_cast<unsigned long*>(data);
  // Xlib may allocate a buffer even when the type did not match, so it is freed apart from the
  // check above.
  if (data)
    XFree(data);
  return value;
}

// The mapped window of the process that takes drops (it carries the XdndAware version).
std::optional<Window> find_drop_window(Display* display, const Atoms& atoms, unsigned long pid,
                                       Window parent) {
  Window root_return = 0, parent_return = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root_return, &parent_return, &children, &count))
    return std::nullopt;
  std::optional<Window> found;
  // Searches depth first and stops at the first match. A window that is not viewable is skipped
  // with its whole subtree, since its descendants cannot be viewable either.
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, children[i], &attributes) ||
        attributes.map_state != IsViewable) {
      continue;
    }
    // The process id is compared by value, and a window without one never matches. For XdndAware
    // only its presence counts, whatever version it holds.
    if (cardinal_property(display, children[i], atoms.wm_pid, XA_CARDINAL) == pid &&
        cardinal_property(display, children[i], atoms.aware, XA_ATOM)) {
      found = children[i];
    } else {
      found = find_drop_window(display, atoms, pid, children[i]);
    }
  }
  if (children)
    XFree(children);
  return found;
}

std::string file_uri(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const unsigned char c : std::filesystem::absolute(path).string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos;
    if (plain) {
      uri.push_back(static_cast<char>(c));
    } else {
      uri.push_back('%');
      uri.push_back(kHex[c >> 4]);
      uri.push_back(kHex[c & 15]);
    }
  }
  return uri;
}

// The source end of the drag. Its window is never mapped: it serves as the sender named in every
// message and as the owner of the selection. Call server_time() first, then own_selection() with
// that time, and only then send(), since the target may ask for the data as soon as the drag
// enters.
class DragSource {
 public:
  DragSource(Display* display, const Atoms& atoms, std::string uri_list)
      : display_(display), atoms_(atoms), uri_list_(std::move(uri_list)) {
    const Window root = DefaultRootWindow(display_);
    window_ = XCreateSimpleWindow(display_, root, 0, 0, 1, 1, 0, 0, 0);
    // server_time() waits for a property notice on this window and would block forever without
    // this mask. Client messages and selection requests arrive without any mask.
    XSelectInput(display_, window_, PropertyChangeMask);
  }

  // A server timestamp, taken from the notice of a property change on the source window.
  Time server_time() {
    // Appending zero bytes leaves the property's content alone but still makes the server send a
    // notice with its current time.
    XChangeProperty(display_, window_, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display_, window_, PropertyChangeMask, &event);
    return event.xproperty.time;
  }

  // The server silently ignores a claim whose time is out of range, so the owner is read back to
  // learn whether the claim took effect.
  bool own_selection(Time time) {
    XSetSelectionOwner(display_, atoms_.selection, window_, time);
    return XGetSelectionOwner(display_, atoms_.selection) == window_;
  }

  void send(Window target, Atom type, long l1, long l2, long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(window_);
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    // With an empty event mask the server delivers the event to the client that created the target
    // window, whatever that client has selected.
    XSendEvent(display_, target, False, NoEventMask, &event);
    XFlush(display_);
  }

  // Handles events until `done` says so or the time is up; answers selection requests meanwhile.
  bool wait(const std::function<bool(const XEvent&)>& done, std::chrono::milliseconds limit) {
    // The deadline is fixed once, so unrelated events and selection requests cannot extend the
    // wait.
    const auto deadline = Clock::now() + limit;
    const int fd = ConnectionNumber(display_);
    while (true) {
      // Drains Xlib's own queue before sleeping: events already read from the socket sit there,
      // and select() would not report them.
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        // Requests are answered here and never reach `done`. The target may fetch the file list
        // while main waits for a status or for the end of the drop, and would stall if nobody
        // replied.
        if (event.type == SelectionRequest)
          answer(event.xselectionrequest);
        else if (done(event))
          return true;
      }
      const auto left = deadline - Clock::now();
      if (left <= Clock::duration::zero())
        return false;
      const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
      // Splits the remaining time, so 1,500,000 microseconds become 1 second and 500,000
      // microseconds.
      timeval timeout{.tv_sec = micros / 1'000'000, .tv_usec = micros % 1'000'000};
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(fd, &readable);
      // The result is not needed: data, a timeout and an interrupted call all lead back to the
      // top, where the queue and then the deadline are checked.
      select(fd + 1, &readable, nullptr, nullptr, &timeout);
    }
  }

 private:
  // Stores the data on the requestor's window first and then notifies it, as the requestor reads
  // the property once the notice arrives.
  void answer(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // Older clients may name no property; the convention is then to use the target atom as the
    // property's name.
    const Atom property = request.property == None ? request.target : request.property;
    // None means refusal, and it stays that way unless one of the two known targets below is
    // served.
    reply.xselection.property = None;
    if (request.target == atoms_.uri_list) {
      XChangeProperty(display_, request.requestor, property, atoms_.uri_list, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(uri_list_.data()),
                      static_cast<int>(uri_list_.size()));
      reply.xselection.property = property;
    } else if (request.target == atoms_.targets) {
      // The formats on offer, for a requestor that asks what it can get before it asks for the
      // data.
      const Atom offered[] = {atoms_.targets, atoms_.uri_list};
      XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 2);
      reply.xselection.property = property;
    }
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
    XFlush(display_);
  }

  Display* display_;
  // Held by reference, so the atoms must outlive the source; main declares them first.
  const Atoms& atoms_;
  std::string uri_list_;
  Window window_ = 0;
};

// The type is tested first because xclient is one member of a union and has meaning only for a
// client message.
bool is_message(const XEvent& event, Atom type) {
  return event.type == ClientMessage && event.xclient.message_type == type;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: quorl-xdnd-drop PID FILE...\n");
    return 2;
  }
  const unsigned long pid = std::strtoul(argv[1], nullptr, 10);
  std::string uri_list;
  // Every entry of a text/uri-list ends in CR LF, the last one included.
  for (int i = 2; i < argc; ++i)
    uri_list += file_uri(argv[i]) + "\r\n";

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "quorl-xdnd-drop: no X display\n");
    return 1;
  }
  const Atoms atoms(display);
  const Window root = DefaultRootWindow(display);
  std::optional<Window> target;
  // Up to 100 tries with 0.1 second between them, about ten seconds, so the program may still be
  // starting when the tool is run.
  for (int attempt = 0; attempt < 100 && !target; ++attempt) {
    target = find_drop_window(display, atoms, pid, root);
    if (!target)
      XSync(display, False), usleep(100'000);
  }
  if (!target) {
    std::fprintf(stderr, "quorl-xdnd-drop: no window of process %lu takes drops\n", pid);
    return 1;
  }
  // Speaks the lower of version 5 and the one the window announces. The result goes into the enter
  // message and later decides how the finished message is read.
  const long version = static_cast<long>(
      std::min<unsigned long>(5, cardinal_property(display, *target, atoms.aware, XA_ATOM).value_or(5)));
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, *target, &attributes);
  int x = 0, y = 0;
  Window child = 0;
  // Position messages carry root coordinates, so the window's centre is translated. An 800 by 600
  // window at (100, 50) gives (500, 350).
  XTranslateCoordinates(display, *target, root, attributes.width / 2, attributes.height / 2, &x, &y,
                        &child);

  DragSource source(display, atoms, uri_list);
  const Time time = source.server_time();
  if (!source.own_selection(time)) {
    std::fprintf(stderr, "quorl-xdnd-drop: could not own the drag selection\n");
    return 1;
  }
  // The version sits in the top byte. The lowest bit stays clear, which says that the types, three
  // at most, are listed in the message itself; here there is one, and the other two are None.
  source.send(*target, atoms.enter, version << 24, static_cast<long>(atoms.uri_list), None, None);

  // The pointer moves across the window a few steps, as a hand does, and the window answers each
  // move with a status. The last answer decides: the page may accept the first move and refuse the
  // ones after it, which is when a person sees the no-drop cursor.
  bool accepted = false;
  bool answered = false;
  for (int step = 0; step < 6; ++step) {
    // Packs x into the high 16 bits and y into the low 16. From (500, 350), step 2 gives x 508 and
    // the value 508 * 65536 + 350. The mask keeps a negative y from overwriting the x half.
    const long at = (static_cast<long>(x + 4 * step) << 16) | (y & 0xFFFF);
    source.send(*target, atoms.position, 0, at, static_cast<long>(time),
                static_cast<long>(atoms.action_copy));
    // The next move is sent only after this one is answered, as the protocol asks, and each status
    // overwrites `accepted`.
    answered = source.wait(
        [&](const XEvent& event) {
          if (!is_message(event, atoms.status))
            return false;
          // Acceptance needs both the accept bit and an action; a status with the bit set but the
          // action None counts as a refusal.
          accepted = (event.xclient.data.l[1] & 1) != 0 && event.xclient.data.l[4] != None;
          return true;
        },
        std::chrono::milliseconds(2000));
    if (!answered)
      break;
  }
  if (!answered) {
    std::fprintf(stderr, "quorl-xdnd-drop: the window never answered the drag\n");
    return 1;
  }
  if (!accepted) {
    source.send(*target, atoms.leave, 0, 0, 0, 0);
    // Waits until the server has processed the leave message, since the process exits right after.
    XSync(display, False);
    std::printf("refused\n");
    return 3;
  }
  // Carries the time at which the selection was claimed, for the target to use when it asks for
  // the data. Those requests are answered inside the wait below.
  source.send(*target, atoms.drop, 0, static_cast<long>(time), 0, 0);
  bool finished = false;
  const bool ended = source.wait(
      [&](const XEvent& event) {
        if (!is_message(event, atoms.finished))
          return false;
        // The success bit exists only from version 5 on. With an older target the message alone
        // counts as success; with version 5 a clear bit leads to exit status 1.
        finished = version < 5 || (event.xclient.data.l[1] & 1) != 0;
        return true;
      },
      std::chrono::milliseconds(10'000));
  if (!ended || !finished) {
    std::fprintf(stderr, "quorl-xdnd-drop: the drop was not finished\n");
    return 1;
  }
  std::printf("dropped\n");
  XCloseDisplay(display);
  return 0;
}
