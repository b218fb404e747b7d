// The router area's show replies as a device in each router mode answers them, and the values they hold.
#pragma once

#include "scripted_exchange.h"

namespace kvx::settings::testing {

// Answers the seven show commands of the router area (the device prints every key in every mode).
void AnswerRouterShows(ScriptedExchange& exchange);

}  // namespace kvx::settings::testing
