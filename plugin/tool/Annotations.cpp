#include "tool/Annotations.h"

host::ErrCode AnnoteOutil(const host::AnnotatorMessage&) { return host::kNoErr; }
