// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ChangeList.h"

#include <cstdio>
#include <unordered_map>

#include "game/ByteNames.h"
#include "game/EditHistory.h"

namespace kstv {

namespace {

// Compares two images byte by byte and words each difference through DescribeChange. ListChanges
// files a byte under the applied step that last wrote it, ListDifferences puts the bytes in one
// unnamed group, and ChangesText prints the groups of either.
ChangedByte Changed(const GameLevel& level, size_t offset, uint8_t old, uint8_t now) {
  const auto at = static_cast<FileOffset>(offset);
  return {at, old, now, DescribeChange(level, at, old, now)};
}

}  // namespace

std::vector<ChangeGroup> ListChanges(const GameLevel& level, const EditHistory& history,
                                     std::span<const uint8_t> asRead,
                                     std::span<const uint8_t> now) {
  const std::span<const HistoryStep> steps = history.AppliedSteps();
  std::unordered_map<int64_t, size_t> lastStep;  // offset → the step that last wrote it
  // Later steps overwrite earlier ones here, so the map ends with the last writer of each offset.
  for (size_t s = 0; s < steps.size(); ++s)
    for (const ByteEdit& edit : steps[s].Edits) lastStep[edit.Offset] = s;
  // One group more than the steps, without a name, for changed bytes that no applied step wrote.
  std::vector<ChangeGroup> bySteps(steps.size() + 1);
  for (size_t s = 0; s < steps.size(); ++s) bySteps[s].Step = steps[s].Name;
  for (size_t i = 0; i < now.size() && i < asRead.size(); ++i) {
    // A byte edited and then set back to its old value is not listed.
    if (now[i] == asRead[i]) continue;
    const auto found = lastStep.find(static_cast<int64_t>(i));
    const size_t group = found == lastStep.end() ? steps.size() : found->second;
    bySteps[group].Bytes.push_back(Changed(level, i, asRead[i], now[i]));
  }
  std::vector<ChangeGroup> groups;
  // Drops steps with nothing left to show, such as one whose bytes were later rewritten by others.
  for (ChangeGroup& g : bySteps)
    if (!g.Bytes.empty()) groups.push_back(std::move(g));
  return groups;
}

std::vector<ChangeGroup> ListDifferences(const GameLevel& level, std::span<const uint8_t> from,
                                         std::span<const uint8_t> to) {
  ChangeGroup group;
  for (size_t i = 0; i < from.size() && i < to.size(); ++i)
    if (from[i] != to[i]) group.Bytes.push_back(Changed(level, i, from[i], to[i]));
  if (group.Bytes.empty()) return {};
  return {std::move(group)};
}

std::string ChangesText(const std::vector<ChangeGroup>& groups) {
  std::string text;
  for (const ChangeGroup& g : groups) {
    if (!g.Step.empty()) text += g.Step + "\n";
    for (const ChangedByte& b : g.Bytes) {
      // The longest head needs 34 bytes: 16 hex digits, a three-byte arrow in UTF-8 and the final
      // zero included.
      char head[40];
      std::snprintf(head, sizeof head, "  0x%llX: %02X → %02X  ",
                    static_cast<unsigned long long>(b.Offset), b.Old, b.New);
      text += head + b.What + "\n";
    }
  }
  return text;
}

}  // namespace kstv
