// The grid the assembly check counts on: along each axis of the box, the
// distinct coordinates of the parts and of the solid, merged where they lie
// closer than the tolerance, so that a written digit's rounding is never a
// gap. Both steps run in linear time, as the check runs on every export.
#pragma once

#include <cstdint>
#include <vector>

// Reorders order (indices into key) by key[i] < buckets, keeping the order
// of equal keys: one counting pass.
void SortByKey(const std::vector<uint32_t>& key, uint32_t buckets, std::vector<uint32_t>* order);

// The line of each value: values closer than tolerance share one, and so do
// chains of them. Lines are numbered in increasing order; lines gets the
// coordinate of each, the middle of the values merged into it.
std::vector<uint32_t> SnapToLines(const std::vector<double>& values, double tolerance,
                                  std::vector<double>* lines);
