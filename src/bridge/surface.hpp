// The surface the pages see, described as JSON: every command with the
// thread it runs on and the argument keys it reads, the core's events, the
// window labels and the operations a page may ask of its window. The pages'
// own tables are checked against it, so the two sides cannot drift apart.
#pragma once

#include "base/json.hpp"
#include "bridge/command_table.hpp"

namespace bv::bridge {

// {"commands": {name: {"runsOn", "lane", "args": {key: kind}} or
// {"notYetBuilt": true}}, "events": {name: {"notYetBuilt"}}, "windows": [...],
// "windowOperations": [...]}
Json describe_surface(const CommandTable& table);

}  // namespace bv::bridge
