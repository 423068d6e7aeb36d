#include "tool/Survol.h"

host::ErrCode SuiviCurseur(const host::ToolMessage&) { return host::kNoErr; }
