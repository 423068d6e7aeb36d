#include "settings/RezedudeviAbout.h"

host::ErrCode AboutParDefautProc(host::DialogHandle) { return host::kNoErr; }
