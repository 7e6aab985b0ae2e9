#pragma once
// What every record the parser accepts must satisfy, shared by the fuzz targets. A breach is a
// finding: it is printed and the run aborts, so libFuzzer keeps the input.

#include <string>

#include "savegame/save_format.h"

[[noreturn]] void finding(const char* what, const std::string& detail = {});

// The record stays on the map and within the lists' limits, names only catalogue items, and
// writes a file that parses back to the same file.
void check_parsed_record(const SaveRecord& record);
