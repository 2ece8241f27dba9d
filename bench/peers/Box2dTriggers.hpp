#pragma once
// The trigger stress scene run by Box2D 2.4 (Debian's libbox2d), as a peer measured in the same run as
// our trigger pass: every collider a sensor fixture on a body of its own, moved by SetTransform to the
// scene's float positions, a shrunk circle filtered out (maskBits 0) rather than resized. Box2D tests
// sensors with its own shape skin and a distance routine in float, so its counts differ a little from
// the exact ones; they are printed beside. Built only when CMake finds box2d.
namespace box2d_peer {

struct Result {
    double microsPerStep = 0;  // steps 101..1100, the scene's motion and radius batches included
    long long begun = 0, ended = 0;
    double skin = 0;  // the margin Box2D keeps around a polygon
};

// Returns false when the program was built without the peer.
bool Run(int n, Result& out);

}  // namespace box2d_peer
