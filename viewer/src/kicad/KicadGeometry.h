#pragma once
// Plane geometry on KiCad's coordinates (y downwards): rotation as KiCad
// shows it, arcs through three points, Bézier curves as points.

#include <vector>

#include "kicad/KicadBoardData.h"

namespace kicad {

// p rotated by degrees counter-clockwise on the screen about the origin.
Point rotated(Point p, double degrees);

// The circle through a, b and c; false when they lie on one line.
bool circleThrough(Point a, Point b, Point c, Point& centre, double& radius);

// Points along the arc from start through mid to end, start and end
// included, at most maxStepDegrees apart; the straight line when the three
// points lie on one line.
std::vector<Point> arcPoints(Point start, Point mid, Point end, double maxStepDegrees = 10);

// The point on the arc about centre that starts at start and sweeps
// `degrees` in the direction the older file format means (clockwise on the
// screen for positive angles).
Point sweep(Point centre, Point start, double degrees);

// Points along the cubic Bézier curve p0 p1 p2 p3, both ends included.
std::vector<Point> bezierPoints(Point p0, Point p1, Point p2, Point p3, int steps = 16);

}  // namespace kicad
