// Once the page has been quiet for a while after talking to the host, the
// free memory the host's heap keeps for bursts of reads (runtime/memory.hpp)
// is handed back, so an idle window does not hold the buffers of its last
// burst: answers, the statements behind them, the integrity check at start.
#include "lib/runtime/memory.hpp"
#include "platform/desktop.hpp"

namespace brenvaldo::desktop {

namespace {

// Quiet for this long: the burst is over.
constexpr gint64 kQuietMicroseconds = 1'000'000;

gboolean release_when_quiet(gpointer data) {
  Desktop& desktop = *static_cast<Desktop*>(data);
  gint64 quiet_for = g_get_monotonic_time() - desktop.quiet.last_answer;
  if (quiet_for < kQuietMicroseconds) {
    // Looked at again once the quiet while since the last answer is over.
    desktop.quiet.timer =
        g_timeout_add(static_cast<guint>((kQuietMicroseconds - quiet_for) / 1000 + 1), release_when_quiet, data);
    return G_SOURCE_REMOVE;
  }
  desktop.quiet.timer = 0;
  release_kept_memory();
  return G_SOURCE_REMOVE;
}

}  // namespace

void note_answer_sent(Desktop& desktop) {
  desktop.quiet.last_answer = g_get_monotonic_time();
  if (desktop.quiet.timer == 0)
    desktop.quiet.timer = g_timeout_add(static_cast<guint>(kQuietMicroseconds / 1000), release_when_quiet, &desktop);
}

}  // namespace brenvaldo::desktop
