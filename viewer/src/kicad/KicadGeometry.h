#pragma once
// Plane geometry on KiCad's coordinates (y downwards): rotation as KiCad
// shows it, arcs through three points, Bézier curves as points.

#include <vector>

#include "pcb/Board.h"

namespace kicad {

// How far a curve's chords (circles, arcs, round pen ends and corners,
// Bezier curves) may stray from the true curve: KiCad's own for its zone
// fills, well under a pixel in any picture of a whole board. Each curve gets
// as many segments as that needs.
constexpr double kCurveToleranceMm = 0.005;

// Segments of an arc of radius r over sweep radians within the tolerance,
// at least fewest.
int curveSegments(double radius, double sweep, int fewest);

// p rotated by degrees counter-clockwise on the screen about the origin.
pcb::Point rotated(pcb::Point p, double degrees);

// Where a point of a part lies on the board: turned as rotated turns it,
// then moved to At.
struct Placement {
  pcb::Point At;
  double Angle = 0;
  pcb::Point map(pcb::Point local) const {
    const pcb::Point r = rotated(local, Angle);
    return {At.X + r.X, At.Y + r.Y};
  }
};

// The circle through a, b and c; false when they lie on one line.
bool circleThrough(pcb::Point a, pcb::Point b, pcb::Point c, pcb::Point& centre, double& radius);

// Points along the arc from start through mid to end, start and end
// included, at most maxStepDegrees apart; the straight line when the three
// points lie on one line.
std::vector<pcb::Point> arcPoints(pcb::Point start, pcb::Point mid, pcb::Point end, double maxStepDegrees = 10);

// The point on the arc about centre that starts at start and sweeps
// `degrees` in the direction the older file format means (clockwise on the
// screen for positive angles).
pcb::Point sweep(pcb::Point centre, pcb::Point start, double degrees);

// Points along the cubic Bézier curve p0 p1 p2 p3, both ends included.
std::vector<pcb::Point> bezierPoints(pcb::Point p0, pcb::Point p1, pcb::Point p2, pcb::Point p3, int steps = 16);

}  // namespace kicad
