// Damaged game data that would leave a level without progress, remembered so the run can stop.
#pragma once

#include <string>
#include <vector>

class DataFault {
public:
    DataFault() = delete;

    // Logs `line` as an error (one line, naming what is damaged) and remembers it.
    static void Report(const std::string& line);
    static bool Any() { return !Lines().empty(); }
    static const std::vector<std::string>& Lines();
    // Tests and tools that start over.
    static void Clear();
};
