// The one name of the JSON value every room of the host library uses.
#pragma once

#include <nlohmann/json.hpp>

namespace brenvaldo {

using json = nlohmann::json;

}  // namespace brenvaldo
