#pragma once

#include <string>
#include <vector>

namespace platform {

// Parses the documents of these asset-store addresses, and of the prefabs they nest, on a thread
// of its own, so that opening them later (a popup, say) costs no parsing inside a frame. The
// store's LoadJson takes a document parsed ahead, or waits for one still being parsed; an
// address that does not parse is left to LoadJson, which reports it. Addresses already queued
// are skipped.
void ParseAhead(const std::vector<std::string>& addresses);

}  // namespace platform
