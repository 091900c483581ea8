// The report of a job of several boxes, beyond what one design's report
// says: which boxes each design is, the job as a whole, and the files a
// split layout went to.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "design/design_export.h"

// The boxes (from 1) of design d in the job.
std::vector<int> BoxesOfDesign(const ExportResult& result, int design);

// The layout of design d's boxes alone, on all the job's sheets.
Layout DesignLayout(const ExportResult& result, int design);

// "box 1", "boxes 1 and 2", "boxes 1 to 3".
std::string BoxesText(const std::vector<int>& boxes);

// The text report: per design its boxes and its own report, then the
// job's sheets, fit, overlaps and cut length. unit as WriteLayoutReport's.
void WriteJobReport(FILE* out, const std::vector<ExportOptions>& designs,
                    const ExportResult& result, const char* unit);

// With --split-sheets, the files, each with its sheet.
void WriteSheetFiles(FILE* out, const std::vector<std::string>& files);
