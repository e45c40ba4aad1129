#pragma once
// The path variables a user set in KiCad (Preferences, Configure Paths),
// read from kicad_common.json of the newest KiCad version found in the
// user's configuration folder.

#include <functional>
#include <map>
#include <string>

namespace kicad {

using Environment = std::function<const char*(const char*)>;

// The configuration folder KiCad keeps its version folders in:
// $KICAD_CONFIG_HOME, else $XDG_CONFIG_HOME/kicad, else $HOME/.config/kicad;
// empty when none of these is set.
std::string kicadConfigFolder(const Environment& environment);

// The name of the newest version folder ("9.0" before "8.0", "10.0" before
// "9.99") under folder that holds a kicad_common.json; empty when none does.
std::string newestKicadVersionFolder(const std::string& folder);

// The "environment"/"vars" object of a kicad_common.json text; empty when the
// text is no JSON or has none. Values that are not texts are left out.
std::map<std::string, std::string> pathVariablesFromSettings(const std::string& json);

// The path variables of the newest KiCad version's settings of the user the
// environment belongs to; empty when there are none or they cannot be read.
std::map<std::string, std::string> userPathVariables(const Environment& environment);

}  // namespace kicad
