// Everything that touches GTK or WebKit runs on the main thread; answers computed elsewhere are
// handed over with this.
#pragma once

#include <functional>

namespace quorl::shell::gtk {

void run_on_main_thread(std::function<void()> task);

}  // namespace quorl::shell::gtk
