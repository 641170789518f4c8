// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Results.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

namespace kstv::bench {

namespace {

// to_chars without a precision writes the shortest text that reads back as the same double, so a
// value loses nothing between Write and Read.
std::string Exact(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// Succeeds only if the whole text is the number: "12" parses, "12x" stops early and an empty text
// is an error, so both are refused.
template <class Number>
bool Parse(const std::string& text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Tabs and line ends in a message would split its line.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

// getline yields no field after a final tab, so "error", a name and an empty message come back as
// two fields, not three. Empty fields between tabs are kept.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
  return fields;
}

}  // namespace

// The median wins because with repetitions a name can be in both maps.
std::optional<double> Results::Seconds(const std::string& name) const {
  if (auto m = Medians.find(name); m != Medians.end()) return m->second;
  if (auto s = Singles.find(name); s != Singles.end()) return s->second;
  return std::nullopt;
}

void Write(std::ostream& out, const Results& results) {
  for (const auto& [name, seconds] : results.Medians)
    out << "median\t" << name << '\t' << Exact(seconds) << '\n';
  for (const auto& [name, seconds] : results.Singles)
    out << "single\t" << name << '\t' << Exact(seconds) << '\n';
  for (const auto& [name, message] : results.Errors)
    out << "error\t" << name << '\t' << OneLine(message) << '\n';
  // The complexity travels as the number of its enum value, which Read casts back.
  for (const auto& [family, fit] : results.Fits)
    out << "fit\t" << family << '\t' << static_cast<int>(fit.Complexity) << '\t' << Exact(fit.Rms)
        << '\n';
  for (const auto& [family, points] : results.Fastest)
    for (const auto& [n, seconds] : points)
      out << "fastest\t" << family << '\t' << n << '\t' << Exact(seconds) << '\n';
}

// All or nothing: one bad line discards the values already read. An empty stream gives empty
// Results, not nothing.
std::optional<Results> Read(std::istream& in) {
  Results results;
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> f = Fields(line);
    // Every branch below uses f[1].
    if (f.size() < 2) return std::nullopt;
    const std::string& kind = f[0];
    double seconds = 0;
    int complexity = 0;
    int64_t n = 0;
    // Parse is part of the condition, so a known kind with a malformed number falls through to the
    // final else and is refused.
    if ((kind == "median" || kind == "single") && f.size() == 3 && Parse(f[2], seconds)) {
      (kind == "median" ? results.Medians : results.Singles)[f[1]] = seconds;
    } else if (kind == "error" && f.size() <= 3) {
      // Two fields mean that the message was empty.
      results.Errors[f[1]] = f.size() == 3 ? f[2] : "";
    } else if (kind == "fit" && f.size() == 4 && Parse(f[2], complexity) && Parse(f[3], seconds)) {
      results.Fits[f[1]] = {static_cast<benchmark::BigO>(complexity), seconds};
    } else if (kind == "fastest" && f.size() == 4 && Parse(f[2], n) && Parse(f[3], seconds)) {
      results.Fastest[f[1]][n] = seconds;
    } else {
      return std::nullopt;
    }
  }
  return results;
}

}  // namespace kstv::bench
