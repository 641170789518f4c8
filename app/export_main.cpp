// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-export: the editor's start-up and views on a folder, headless.
#include "app/export/ExportTool.h"

int main(int argc, char** argv) { return kstv::exporttool::RunExport(argc, argv); }
