// Placeholder until the desktop layer lands: no plug-in operation yet.
#include "lib/page_ops.hpp"

namespace brenvaldo {

std::optional<Outcome> run_page_operation(const PageHost&, std::string_view, const json&) { return std::nullopt; }

}  // namespace brenvaldo
