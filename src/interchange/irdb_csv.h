// irdb-style CSV: one button a row as a protocol's code, "functionname,protocol,device,subdevice,
// function" (subdevice -1: none). The file holds codes, not timings: a caller turns a row into a
// signal through the protocol library (identify/remote_files.h does).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/ir_signal.h"

namespace vireo {

struct IrdbCode {
    std::string name;
    std::string protocol;  // as the file spells it ("NEC1", "Sony12", "RC5" ...)
    int64_t device = -1;
    int64_t subdevice = -1;  // -1: the protocol's default
    int64_t function = -1;
};

struct IrdbReadResult {
    std::vector<IrdbCode> codes;
    std::vector<IrReadError> errors;  // rows refused, each naming its line and the value at fault
};

// Reads the rows after the header line (columns found by name, so their order may differ;
// quoted names keep commas and doubled quotes). A text without the header line holds no codes.
IrdbReadResult ReadIrdbCsv(std::string_view text);

// Whether a text looks like such a file: its first line names the columns.
bool LooksLikeIrdbCsv(std::string_view text);

}  // namespace vireo
