// A reply that answers exactly once, whatever its caller does: the first
// answer goes through, later ones are dropped, and a reply whose last copy is
// destroyed unanswered answers a failure itself. A front door can then hold
// what the page waits on (a promise, the transport's reply object) until it
// is answered, and never for ever.
#pragma once

#include <string>

#include "lib/commands/answer.hpp"

namespace brenvaldo {

// Wraps `deliver`; `unanswered` is the error text a dropped reply answers with.
ReplyFn reply_once(ReplyFn deliver, std::string unanswered);

}  // namespace brenvaldo
