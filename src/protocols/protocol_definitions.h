// The library's definitions, in the notation of README.md, as one text compiled in.
#pragma once

namespace vireo::protocols {

const char* DefinitionText();

}  // namespace vireo::protocols
