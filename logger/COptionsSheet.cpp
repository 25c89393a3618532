/*
 * Hands the caption and parent to the platform sheet and keeps the first page's index.
 */
#include "logger/COptionsSheet.h"

#include <utility>

namespace corvane {

COptionsSheet::COptionsSheet(std::string caption, Window* parent, int firstPage)
    : PropertySheet(std::move(caption), parent), firstPage_(firstPage)
{}

COptionsSheet::~COptionsSheet() = default;

}  // namespace corvane
