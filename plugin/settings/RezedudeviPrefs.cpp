#include "settings/RezedudeviPrefs.h"

host::ErrCode ValeursDefautProcPrefs(host::DialogHandle) { return host::kNoErr; }
