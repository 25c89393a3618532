#pragma once

#include "app/ShellNeighbours.h"

namespace corvane {

// Stand-ins for the parts of the program that later work brings: the net
// document and view (an empty sheet of paper), the Communication Window
// (an empty window that answers the main frame), the trending and web
// documents. They let the shell start and be tried out; each is replaced
// by the real one. The value cache and the display-controls binding are
// left empty (the program installs its own, see app/main.cpp).
ShellNeighbours MakePlaceholderNeighbours();

}  // namespace corvane
