// Helper of bench/startup.sh: reports when a top-level window whose title contains one of
// the given texts is mapped or unmapped, stamped with the wall clock in microseconds (the
// clock behind bash's $EPOCHREALTIME). It blocks on the server's events instead of
// polling, so the stamp lands within a fraction of a millisecond of the map and the
// watcher takes no CPU away from the program being timed.
//
// Usage: mapwatch TIMEOUT_MS TEXT...
// Prints "ready" once the server has accepted the subscription (only windows mapped after
// that are seen), then lines "map I WINDOW US" and "unmap I WINDOW US", I being the index
// of the first TEXT the title contains. Exits 3 after TIMEOUT_MS so that it never outlives
// a script that forgot it, 1 if the display is unusable.
#include <xcb/xcb.h>

#include <poll.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

long long nowMicros() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
  auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

std::string property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t atom) {
  auto cookie = xcb_get_property(c, 0, w, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
  if (reply == nullptr) return {};
  std::string value;
  if (reply->format == 8)
    value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                 static_cast<size_t>(xcb_get_property_value_length(reply)));
  std::free(reply);
  return value;
}

class Watcher {
 public:
  Watcher(xcb_connection_t* c, std::vector<std::string> texts)
      : c_(c), texts_(std::move(texts)), netWmName_(internAtom(c, "_NET_WM_NAME")) {}

  void handle(const xcb_generic_event_t* event, long long stamp) {
    switch (event->response_type & 0x7f) {
      case XCB_MAP_NOTIFY: {
        const xcb_window_t w = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
        if (report(w, stamp)) return;
        // Titles are normally set before mapping; following later renames as well
        // keeps a toolkit that sets them afterwards from going unseen.
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &mask);
        pending_.insert(w);
        // The title may have changed between the first look and the subscription.
        report(w, stamp);
        break;
      }
      case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if ((e->atom == XCB_ATOM_WM_NAME || e->atom == netWmName_) && pending_.count(e->window))
          report(e->window, stamp);
        break;
      }
      case XCB_UNMAP_NOTIFY: {
        const xcb_window_t w = reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window;
        forget(w, stamp);
        break;
      }
      case XCB_DESTROY_NOTIFY: {
        const xcb_window_t w = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
        forget(w, stamp);
        break;
      }
      default:
        break;
    }
  }

 private:
  bool report(xcb_window_t w, long long stamp) {
    const std::string title =
        property(c_, w, netWmName_) + '\n' + property(c_, w, XCB_ATOM_WM_NAME);
    for (size_t i = 0; i < texts_.size(); ++i) {
      if (title.find(texts_[i]) != std::string::npos) {
        pending_.erase(w);
        matched_[w] = i;
        std::printf("map %zu %u %lld\n", i, w, stamp);
        std::fflush(stdout);
        return true;
      }
    }
    return false;
  }

  void forget(xcb_window_t w, long long stamp) {
    pending_.erase(w);
    const auto found = matched_.find(w);
    if (found == matched_.end()) return;
    std::printf("unmap %zu %u %lld\n", found->second, w, stamp);
    std::fflush(stdout);
    matched_.erase(found);
  }

  xcb_connection_t* c_;
  std::vector<std::string> texts_;
  xcb_atom_t netWmName_;
  std::unordered_set<xcb_window_t> pending_;
  std::unordered_map<xcb_window_t, size_t> matched_;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TIMEOUT_MS TEXT...\n", argv[0]);
    return 2;
  }
  const long long deadline = nowMicros() + std::atoll(argv[1]) * 1000;

  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c) != 0) {
    std::fprintf(stderr, "mapwatch: cannot open display %s\n", std::getenv("DISPLAY"));
    return 1;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  const xcb_window_t root = screens.data->root;

  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  // Saying "ready" before the server has applied the selection could miss a fast map.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

  Watcher watcher(c, std::vector<std::string>(argv + 2, argv + argc));
  std::puts("ready");
  std::fflush(stdout);

  pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      watcher.handle(event, nowMicros());
      std::free(event);
    }
    if (xcb_connection_has_error(c) != 0) return 1;
    const long long left = deadline - nowMicros();
    if (left <= 0) return 3;
    poll(&fd, 1, static_cast<int>((left + 999) / 1000));
  }
}
