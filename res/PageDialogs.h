#pragma once

#include "platform/DialogTemplate.h"

namespace corvane::res {

// "Page Size": a page's width and height, from a preset or typed.
extern const DialogTemplate kCustomPageSetupDialog;
// "Insert Background Image": the page's background picture with its preview.
extern const DialogTemplate kBackgroundSetupDialog;
// "Web Page Security": the page's security level.
extern const DialogTemplate kSecuritySetupDialog;
// "Data File Plotter": no controls of its own; the plotter fills it.
extern const DialogTemplate kPlotterDialog;

}  // namespace corvane::res
