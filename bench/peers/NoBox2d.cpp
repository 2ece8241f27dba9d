#include "bench/peers/Box2dTriggers.hpp"

// Built when CMake found no box2d: the bench prints the peer's figure from the table instead.
namespace box2d_peer {

bool Run(int, Result&) { return false; }

}  // namespace box2d_peer
