// Starting the host again after it has ended: used when the page asked for a restart (after an
// installed update).
#pragma once

namespace quorl::shell::gtk {

// Replaces this process with the version that starts now (the install folder's current one, or
// the same executable), with the same arguments. Every descriptor still open is closed on the way.
// Returns only when that failed; the reason has then been written to standard error.
void restart_process(char** argv);

}  // namespace quorl::shell::gtk
