#pragma once
// The stand-in's printable documents: a valid one-page PDF the viewer and the share paths can open.

#include <string>
#include <vector>

namespace standin {

// A one-page PDF showing `lines`, the first as a heading; the offsets in its table are counted,
// so viewers open it without repairing it.
std::string onePagePdf(const std::vector<std::string>& lines);

} // namespace standin
