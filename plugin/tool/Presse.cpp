#include "tool/Presse.h"

host::ErrCode AppuiOutil(const host::ToolMessage&, SuiteAppui* suite) {
    *suite = SuiteAppui::Rien;
    return host::kNoErr;
}
host::ErrCode GlisseOutil(const host::ToolMessage&) { return host::kNoErr; }
host::ErrCode RelacheOutil(const host::ToolMessage&) { return host::kNoErr; }
