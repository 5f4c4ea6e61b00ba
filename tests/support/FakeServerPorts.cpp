/*
 * Both fake clients share the caller's queue and the scrubber, which is declared before them so
 * that it exists first.
 */
#include "support/FakeServerPorts.h"

namespace talemoot::testing {

FakeServerPorts::FakeServerPorts(engine::DispatchQueue& queue)
    : http(queue, scrubber)
    , webSockets(queue, scrubber) {}

APIWrapper::Ports FakeServerPorts::Ports() {
    return {http, webSockets, settings, credentials, reachability, device, scrubber};
}

} // namespace talemoot::testing
