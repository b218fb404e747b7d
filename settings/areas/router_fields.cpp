/*
 * Builds the router fields once with an empty prefix, so names stay as "routerName" or
 * "dhcps[1].rangeStart".
 */
#include "settings/areas/router_fields.h"

namespace kvx::settings {

KVX_FIELD_SET_BUILDER(DhcpFieldSet, KVX_DHCP_SERVER_MEMBERS)
KVX_FIELD_SET_BUILDER(RouterFieldSet, KVX_ROUTER_MEMBERS)

const RouterFieldSet& AllRouterFields() {
    static const RouterFieldSet fields = BuiltFieldSet<RouterFieldSet>("", &RouterRecordIn);
    return fields;
}

}  // namespace kvx::settings
