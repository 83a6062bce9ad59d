// The format types: turn the bits a decode type left in the code buffer into the custom code,
// key code and result text of the protocol, and reject captures whose redundancy (an inverted
// copy, a fixed field value) does not hold.
#pragma once

#include "decode/decoder_context.h"

namespace vireo {

// Runs format type ctx.descriptor.formatType: sets textCursor and codeCursor to 0, then
// customCode, keyCode and textBuffer (NUL-terminated), and sets errorFlag on a violated check or
// an unknown format type.
void FormatResult(DecoderContext& ctx);

}  // namespace vireo
