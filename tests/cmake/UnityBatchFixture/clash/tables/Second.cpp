/*
 * Returns row 1 through a Row that hands back its argument; First.cpp has its own Row in an
 * unnamed namespace.
 */
namespace {
int Row(int at) { return at; }
}  // namespace

int SecondRow() { return Row(1); }
