/*
 * Test helpers that run one area's load and store through a ScriptedExchange and reach its fields
 * by name. AreaFieldsByName gathers the fields of every load row and store row into one map, and
 * SetWork and ExpectLoaded look fields up in that map. LoadArea must run before SetWork and Store.
 * It resets both records, loads, then clears the exchange's log, so Store's sent() lists only the
 * store's commands.
 */
#include "port_area_support.h"

#include <gtest/gtest.h>

#include "settings/areas/record_parts.h"
#include "settings/engine/load_store.h"

namespace kvx::settings::testing {

std::map<std::string, Field> AreaFieldsByName(const AreaTable& area) {
    std::map<std::string, Field> fields;
    for (const LoadStep& step : area.load) {
        for (const LoadRow& row : step.rows) {
            // A field or mask enters the map only when it tests true. If a name appears twice, the
            // map keeps the last Field seen.
            if (row.field) fields[row.field.name()] = row.field;
            if (row.mask) fields[row.mask.name()] = row.mask;
            for (const Field& word : row.words) fields[word.name()] = word;
        }
    }
    for (const StoreRow& row : area.store) {
        for (const Field& field : row.fields) fields[field.name()] = field;
    }
    return fields;
}

void LoadArea(const AreaTable& area, ScriptedExchange& exchange, int sheetMode) {
    deviceRecord() = {};
    workRecord() = {};
    // ASSERT_EQ here returns only from LoadArea, so a caller goes on after a failed load with the
    // failure recorded.
    ASSERT_EQ(LoadFromDevice(area, sheetMode, exchange), 1) << area.name;
    exchange.clearLog();
}

void SetWork(const AreaTable& area, const Values& changes) {
    const auto fields = AreaFieldsByName(area);
    for (const auto& [name, value] : changes) {
        // An unknown name stops SetWork, and any earlier changes stay in workRecord.
        ASSERT_TRUE(fields.count(name)) << name;
        fields.at(name).setText(workRecord(), value);
    }
}

StoreOutcome Store(const AreaTable& area, ScriptedExchange& exchange, int sheetMode) {
    RunState state;
    StoreOutcome outcome;
    outcome.result = StoreToDevice(area, sheetMode, exchange, state);
    outcome.commands = exchange.sent();
    outcome.restarts = state.restartCount;
    return outcome;
}

void ExpectLoaded(const AreaTable& area, AnswerShows answer, const Values& loaded) {
    SCOPED_TRACE(area.name);
    ScriptedExchange exchange;
    answer(exchange);
    LoadArea(area, exchange);
    const auto fields = AreaFieldsByName(area);
    for (const auto& [name, value] : loaded) {
        ASSERT_TRUE(fields.count(name)) << name;
        EXPECT_EQ(fields.at(name).text(deviceRecord()), value) << name;
    }
    EXPECT_EQ(workRecord(), deviceRecord()) << "the window's part is copied to workRecord";
}

void ExpectStored(const StoreCase& edit, AnswerShows answer) {
    SCOPED_TRACE(edit.what);
    ScriptedExchange exchange;
    answer(exchange);
    LoadArea(edit.area, exchange);
    SetWork(edit.area, edit.changes);
    const StoreOutcome outcome = Store(edit.area, exchange);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.commands, edit.commands);
    EXPECT_EQ(outcome.restarts, edit.restarts);
}

}  // namespace kvx::settings::testing
