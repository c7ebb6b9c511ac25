// Start-up of the desktop application. The window itself comes with the
// desktop layer; until then the host starts, logs and stops.
#include "platform/run.hpp"

#include <cstdio>

#include "lib/log.hpp"

namespace brenvaldo {

int run() {
  log_init();
  std::fprintf(stderr, "[Brenvaldo] Fatal: Desktop runtime failed to start: the window is not available yet\n");
  return 1;
}

}  // namespace brenvaldo
