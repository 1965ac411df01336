/*
 * Compares two version texts by cutting each at its first "-beta" and reading the parts as whole
 * integers. When the number texts match, the beta mark and beta number are weighed first;
 * otherwise the dotted pieces are compared from the left and the first difference decides.
 */
#include "publisher_kit/Tracking.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace Quorrel::Bundles::Internal {
namespace {

constexpr std::string_view BETA = "-beta";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A whole integer, or 0 when the text is not one.
long long ReadInt(std::string_view s) {
    s = Trim(s);
    // std::from_chars accepts a minus sign but no plus, so a leading plus is dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check makes "3a" read as 0 rather than 3; a value too large for long long also gives
    // 0.
    return ec == std::errc() && p == s.data() + s.size() ? v : 0;
}

// The number is a view into the caller's text and must not outlive it.
struct Version {
    std::string_view number;
    bool beta = false;
    long long betaNumber = 0;
};

Version Split(std::string_view text) {
    Version v{text};
    if (auto at = text.find(BETA); at != std::string_view::npos) {
        v.number = text.substr(0, at);
        v.beta = true;
        v.betaNumber = ReadInt(text.substr(at + BETA.size()));
    }
    return v;
}

std::vector<long long> Pieces(std::string_view number) {
    std::vector<long long> out;
    size_t start = 0;
    for (;;) {
        size_t dot = number.find('.', start);
        // On the last piece npos serves as the length and takes the rest: "1.2" gives 1, then 2.
        out.push_back(ReadInt(number.substr(start, dot == std::string_view::npos ? dot : dot - start)));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return out;
}

}  // namespace

int Tracking::CompareVersions(std::string_view a, std::string_view b) {
    if (a == b) return 0;
    Version va = Split(a), vb = Split(b);
    if (va.number == vb.number) {
        if (va.beta != vb.beta) return va.beta ? -1 : 1;
        if (va.beta && va.betaNumber != vb.betaNumber) return va.betaNumber < vb.betaNumber ? -1 : 1;
    }
    auto pa = Pieces(va.number), pb = Pieces(vb.number);
    // 1.10 ranks above 1.9 because 10 and 9 compare as integers, and 1.2 equals 1.2.0.
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        long long x = i < pa.size() ? pa[i] : 0;
        long long y = i < pb.size() ? pb[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace Quorrel::Bundles::Internal
