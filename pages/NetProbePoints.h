#pragma once

namespace corvane {

class CControlHandler;
class CNetDoc;

// Makes the open net's data tags that are linked to a source the probe
// points of the display-controls binding, in place of those it held: each
// tag's icon id is its probe number, with the tag's name, its source's
// label as units and its value kind, numbered in net order. Returns how
// many tags the net has (0 when none; the binding then holds no probe
// point). Without a binding nothing is registered, and the count is still
// returned. The value cache is left alone: a trend may be running.
int RegisterNetProbePoints(const CNetDoc& net, CControlHandler* handler);

}  // namespace corvane
