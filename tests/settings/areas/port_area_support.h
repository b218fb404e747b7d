// Helpers for the load/store tests of the telephone-side areas: a device that answers one area's show
// commands, values set on workRecord by field name, and one store's commands.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "scripted_exchange.h"
#include "settings/engine/area_table.h"
#include "settings/engine/run_state.h"

namespace kvx::settings::testing {

using Values = std::map<std::string, std::string>;

// Every field an area loads or stores, by name.
std::map<std::string, Field> AreaFieldsByName(const AreaTable& area);

// Clears both records and loads `area` from `exchange`, which answers its show commands; the log is cleared
// afterwards.
void LoadArea(const AreaTable& area, ScriptedExchange& exchange, int sheetMode = 0);

// Sets fields of workRecord by name (the text of a number field is its decimal value).
void SetWork(const AreaTable& area, const Values& changes);

struct StoreOutcome {
    int result = 0;
    std::vector<std::string> commands;
    int restarts = 0;
};

// Runs the area's store over `exchange` and says what it sent.
StoreOutcome Store(const AreaTable& area, ScriptedExchange& exchange, int sheetMode = 0);

// Answers the show commands of a group of areas.
using AnswerShows = void (*)(ScriptedExchange&);

// Loads `area` from a device that answers with `answer`; checks the named fields of deviceRecord and that
// workRecord took the loaded values.
void ExpectLoaded(const AreaTable& area, AnswerShows answer, const Values& loaded);

// One chosen edit of an area and what its store must send.
struct StoreCase {
    const char* what;
    const AreaTable& area;
    Values changes;
    std::vector<std::string> commands;
    int restarts = 0;
};

// Loads the case's area, applies its changes to workRecord and stores: checks that exactly its commands were
// sent, in order, with result 1 and its restarts.
void ExpectStored(const StoreCase& edit, AnswerShows answer);

}  // namespace kvx::settings::testing
