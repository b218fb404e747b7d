// The fields of the router area: one Field per member of its record group (router_record.h), named as the
// area tables and kvxctl name them ("routerName", "wepKey[0]", "dhcps[1].rangeStart"), shared by the
// load/store table (router_area.cpp) and the page plans (router_plans.cpp).
//
// Adding an area: give it a record header like router_record.h for its own group of the record and a fields
// header like this one.
//
// Adding a field (a router field as the example; the other areas follow the same chain):
// 1. record: one line in KVX_ROUTER_MEMBERS (router_record.h); the record member, its Field here and the
//    Field's name all follow from it;
// 2. load/store: a load row for its reply key and a store row for its set command in router_area.cpp;
// 3. plan: a step (TextStep, NumberStep, SwitchStep, ChoiceStep...) with its label, range and message on each
//    page that shows it (router_plans.cpp); kvxctl config takes the field from the table and the plan as is;
// 4. layout: a row naming the step's control where the page's layout places it (settings/pages/, e.g.
//    router_page_classes.cpp); a control no row names is placed at the end of its page;
// 5. simulator: the key in kvx-sim's reply and its set command (sim/config_schema.cpp);
// 6. tests: the area's command table test (tests/settings/areas/router_area_test.cpp) lists the new row; the
//    plan and window tests cover the step where its rule is new.
#pragma once

#include "settings/areas/router_record.h"
#include "settings/engine/field_group.h"

namespace kvx::settings {

KVX_FIELD_SET(DhcpFieldSet, DhcpServer, KVX_DHCP_SERVER_MEMBERS);
KVX_FIELD_SET(RouterFieldSet, RouterRecord, KVX_ROUTER_MEMBERS);

// Every field of the router area, built once.
const RouterFieldSet& AllRouterFields();

}  // namespace kvx::settings
