#include "frame/boot/DataFault.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
std::vector<std::string>& Store() {
    static std::vector<std::string> lines;
    return lines;
}
}  // namespace

void DataFault::Report(const std::string& line) {
    // A loader asked again (the pool, each frame) says it once.
    if (std::find(Store().begin(), Store().end(), line) != Store().end()) return;
    eng::Log::Error(line);
    Store().push_back(line);
}

const std::vector<std::string>& DataFault::Lines() { return Store(); }

void DataFault::Clear() { Store().clear(); }
